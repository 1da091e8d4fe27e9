// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the page edition's first frame: index.html with every control of the window as an
// element where the layout puts it and its style in it, which stands them in the arrangement
// that fits the screen at the scale that fits it, with no script; and faces.css, the texts'
// faces.
//   znakovit_page PICTURES OUTDIR   writes OUTDIR/index.html and OUTDIR/faces.css
//   znakovit_page PICTURES --places prints, as JSON, where each element stands in each
//                                   arrangement (in the window's pixels), for the checks
// PICTURES is the folder of the program's PNG pictures, at whose sizes the name pictures and
// banners are drawn.
#include "content/letters.h"
#include "layout/layout.h"
#include "web/elementid.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace znakovit;

namespace {

// UTF-16 to UTF-8; the tables hold no surrogates.
std::string utf8(std::u16string_view text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Text for an element's content or a quoted attribute.
std::string escaped(std::u16string_view text)
{
    std::string out;
    for (char c : utf8(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A caption with its access letter underlined, and the key that presses it ("Alt+П").
struct Caption
{
    std::string html, shortcut;
};
Caption caption(std::u16string_view text)
{
    const std::size_t amp = text.find(u'&');
    if (amp == std::u16string_view::npos || amp + 1 >= text.size())
        return {escaped(text), {}};
    const std::u16string_view key = text.substr(amp + 1, 1);
    return {escaped(text.substr(0, amp)) + "<u>" + escaped(key) + "</u>" +
                escaped(text.substr(amp + 2)),
            "Alt+" + utf8(key)};
}

// The page's first lines. They mark the page as having run them (without them, a sentence
// says the page cannot answer); they keep what the learner does before the page's script has
// arrived, which hands it to the program once that is ready; say so on the page when a script
// of the page cannot load; and ask for the scripts once the page has loaded, its pictures
// shown at start among them, and the frame after that is drawn (or half a second on,
// whichever comes first), and is parsed whole (a frame may be drawn before its last elements,
// the box among them, are there for the script), so that the first frame's pictures share
// the connections with nothing of them, nor its drawing the processor with their start.
constexpr std::string_view EarlyScript =
    "{window.znakovitEarly=[];"
    "document.documentElement.dataset.lines=\"\";"
    "for(const t of[\"click\",\"mousemove\",\"keydown\"])"
    "addEventListener(t,e=>window.znakovitEarly&&znakovitEarly.push(e),true);"
    "addEventListener(\"error\",e=>{const n=document.getElementById(\"note\");"
    "if(n&&e.target.tagName===\"SCRIPT\")n.className+=\" said\"},true);"
    "let asked=false;"
    "const ask=()=>{if(asked)return;"
    "if(document.readyState===\"loading\"){addEventListener(\"DOMContentLoaded\",ask);return}"
    "asked=true;"
    "for(const name of document.documentElement.dataset.scripts.split(\" \")){"
    "const s=document.createElement(\"script\");"
    "s.src=name;s.async=false;s.fetchPriority=\"high\";document.head.append(s)}};"
    "addEventListener(\"load\",()=>requestAnimationFrame(()=>setTimeout(ask)));"
    "setTimeout(ask,500)}";

// Where the policy names the page's first lines and its style by their hashes. The build
// fills them in (scripts/web), hashing with openssl as it hashes every file of the site.
constexpr std::string_view FirstLinesHash = "@FIRST-LINES-HASH@";
constexpr std::string_view StyleHash = "@STYLE-HASH@";

// What the page may load and run: its own files, the program compiled from WebAssembly, and
// the one script and the one style written into the page, named by their hashes. The
// servers send the same policy.
std::string contentSecurityPolicy()
{
    return "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-" +
           std::string(FirstLinesHash) + "'; style-src 'self' 'sha256-" + std::string(StyleHash) +
           "'; img-src 'self'; font-src 'self'; connect-src 'self'; "
           "manifest-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; "
           "form-action 'none'";
}

// Where the upright arrangement serves: upright and narrower than the desktop's window.
std::string uprightMedia()
{
    std::ostringstream media;
    media << "(max-width:" << windowSize(Arrangement::Desktop).width - 0.02
          << "px) and (max-aspect-ratio:9999/10000)";
    return media.str();
}

// The face of the captions the first frame shows (see Page::css).
constexpr std::string_view CaptionFace = "Znakovit Caption";

// The file of a face the page brings: "Liberation Sans" is fonts/LiberationSans-Regular.woff2.
std::string fontFile(std::u16string_view family)
{
    std::string file = "fonts/";
    for (char c : utf8(family))
        if (c != ' ')
            file += c;
    return file + "-Regular.woff2";
}

std::string colourOf(std::uint32_t bgr)
{
    if (bgr == ButtonFace)
        bgr = 0x00F0F0F0;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    return hex;
}

std::string pictureName(std::string_view stem, int index)
{
    std::string name(stem);
    if (index >= 0)
        name += (index < 10 ? "_0" : "_") + std::to_string(index);
    return name;
}

// A PNG's size, from its header. A picture that is missing or no PNG ends the program: the
// page would stand a control wrongly.
Size pngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size()) ||
        std::string_view(reinterpret_cast<const char*>(head.data()), 8) != Signature) {
        std::fprintf(stderr, "znakovit_page: %s is no PNG picture\n", path.c_str());
        std::exit(1);
    }
    const auto word = [&](std::size_t at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    return {word(16), word(20)};
}

// A length of the window's pixels, which the page scales as one. The scale is the length of
// a thousand of them (--kpx), the root's font size, so that a length is a plain number of
// rems that the browser reads once, not an expression it must work out again for every
// element. A thousand, not one: Firefox keeps a length to a sixtieth of a pixel, which would
// make a single pixel's length up to 1 % short, and the window with it.
std::string px(double pixels)
{
    std::ostringstream out;
    out.precision(9);
    out << pixels / 1000 << "rem";
    return out.str();
}

// Where an element stands, in the window's pixels.
struct Place
{
    std::string id;
    double left, top, width, height;
};

class Page
{
public:
    explicit Page(std::string pictures) : pictures_(std::move(pictures)) {}

    std::string html() const;
    std::string css() const;
    std::string uprightCss() const;
    std::string facesCss() const;
    std::string placesJson() const;

private:
    std::string element(const Control& control, int index) const;
    std::vector<Place> places(Arrangement arrangement) const;
    std::string placesCss(Arrangement arrangement) const;

    std::string pictures_;
};

std::string Page::element(const Control& control, int index) const
{
    const std::string id = elementId(control.name, index);
    const std::string hidden = control.shown ? "" : " hidden";
    switch (control.kind) {
    case Kind::Image: {
        const std::string file = "pictures/" + pictureName(control.picture, index);
        const std::string picture = " draggable=\"false\" src=\"" + file + ".png\" srcset=\"" +
                                    file + "@2x.png 2x\" alt=\"";
        if (control.name == "imgBukv") {
            // A cell of the grid «Буквица», named by the letter's name, described by its
            // number, selected while framed.
            const std::u16string tip = toolTipText(index);
            return "<div role=\"gridcell\" id=\"" + id + "\" class=\"cell\" aria-label=\"" +
                   escaped(Letters[std::size_t(index)].name) + "\"" +
                   (tip.empty() ? "" : " title=\"" + escaped(tip) + "\"") +
                   " aria-selected=\"false\" tabindex=\"" + (index == 0 ? "0" : "-1") + "\"><img" +
                   picture + "\"></div>";
        }
        const std::u16string alt =
            control.name == "imgWhat" ? nameText(index) : std::u16string(control.text);
        // A picture hidden at start is fetched once the program is ready (znakovit.js), not
        // before the first frame. The banner shown at start is the window's largest picture,
        // the page's largest paint: asked for ahead of the letters, which are many and small.
        return "<img id=\"" + id + "\"" + picture + escaped(alt) + "\"" +
               (control.shown ? "" : " hidden loading=\"lazy\"") +
               (control.name == "imgChoose" ? " fetchpriority=\"high\"" : "") + ">";
    }
    case Kind::Label:
        // Read out as it changes.
        return "<div id=\"" + id + "\" class=\"label\" aria-live=\"polite\"" + hidden + "></div>";
    case Kind::CommandButton: {
        const Caption text = caption(control.text);
        // The window starts with the focus on its first button.
        const bool first = control.name == "cmdAzbIst";
        return "<button id=\"" + id + "\" type=\"button\"" + (first ? " autofocus" : "") +
               " title=\"" + escaped(control.toolTip) + "\" aria-keyshortcuts=\"" + text.shortcut +
               "\"" + hidden + ">" + text.html + "</button>";
    }
    case Kind::OptionButton: {
        const Caption text = caption(control.text);
        return "<label id=\"" + id + "\" class=\"option\"" + hidden +
               "><input type=\"radio\" name=\"optDirect\" value=\"" + std::to_string(index) +
               "\" aria-keyshortcuts=\"" + text.shortcut + "\"" + (index == 0 ? " checked" : "") +
               ">" + text.html + "</label>";
    }
    case Kind::Shape:
        return "<div id=\"" + id + "\" class=\"shape\" aria-hidden=\"true\"></div>";
    case Kind::ListBox:
        // The work lists are the face's own, never shown.
        return {};
    }
    return {};
}

std::string Page::html() const
{
    struct Part
    {
        int place; // in the order of reading
        std::string made;
        bool later; // a picture hidden at start
    };
    std::vector<Part> parts;
    std::string grid;
    forEachControl([&](const Control& control, int i) {
        const bool letter = control.name == "imgBukv";
        if (letter && i == 0)
            grid += "  <div role=\"grid\" aria-label=\"Буквица\" class=\"grid\">\n";
        if (letter && i % GridSide == 0)
            grid += "  <div role=\"row\">\n";
        std::string made = element(control, i);
        // The title is the page's heading.
        if (control.name == "imgTitle")
            made = "<h1 class=\"title\">" + made + "</h1>";
        if (letter)
            grid += "  " + made + "\n";
        else if (!made.empty())
            parts.push_back({readingPlace(control.name), "  " + made + "\n",
                             control.kind == Kind::Image && !control.shown});
        if (letter && i % GridSide == GridSide - 1)
            grid += "  </div>\n";
        if (letter && i == LetterCount - 1)
            parts.push_back({readingPlace(control.name), grid + "  </div>\n", false});
    });
    std::stable_sort(parts.begin(), parts.end(),
                     [](const Part& a, const Part& b) { return a.place < b.place; });
    // The pictures hidden at start wait in templates, in their places, which znakovit.js
    // opens as it starts: the first frame neither makes nor styles them.
    std::string controls;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const bool opens = parts[k].later && (k == 0 || !parts[k - 1].later);
        const bool closes = parts[k].later && (k + 1 == parts.size() || !parts[k + 1].later);
        controls +=
            (opens ? "  <template>\n" : "") + parts[k].made + (closes ? "  </template>\n" : "");
    }
    // The scripts the first lines ask for are named on the page, not in those lines: the build
    // names each by its contents, and the lines, named by their hash in the servers' policy,
    // stay the same from build to build.
    return "<!doctype html>\n<html lang=\"ru\" data-scripts=\"znakovit-web.js znakovit.js\">\n"
           "<head>\n<meta charset=\"utf-8\">\n"
           // Nothing runs or loads but the site's own files; the program is WebAssembly.
           "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
           contentSecurityPolicy() + "\">\n<script>" + std::string(EarlyScript) +
           "</script>\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, "
           "viewport-fit=cover\">\n"
           "<title>" +
           escaped(WindowCaption) +
           "</title>\n"
           "<meta name=\"theme-color\" content=\"" +
           colourOf(ButtonFace) +
           "\">\n<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
           "<link rel=\"icon\" href=\"pictures/icon_32.png\">\n"
           "<link rel=\"apple-touch-icon\" sizes=\"180x180\" href=\"icons/znakovit-180.png\">\n"
           "<meta name=\"apple-mobile-web-app-title\" content=\"Знаковит\">\n"
           "<meta name=\"description\" content=\"Знаковит: тренажёр Древлесловенской Буквицы. "
           "49 буквиц с их именами, числами и образами, самопроверка и Азбучные Истины.\">\n"
           // The style is in the page, both arrangements, so the first frame waits for no
           // other file; the texts' faces, which it does not show, are a sheet that
           // znakovit.js turns on as it starts (a disabled sheet is not even fetched before,
           // and takes none of the connections the first frame's pictures come by).
           "<style>" +
           css() + uprightCss() +
           "</style>\n<link rel=\"stylesheet\" id=\"faces\" href=\"faces.css\" "
           "disabled>\n</head>\n<body>\n"
           // Said when the page cannot answer: no script at all, or one that did not arrive.
           // First, so that a page without its style says it at the top.
           "<noscript><p class=\"note\">Чтобы отвечать, этой странице нужен JavaScript.</p>"
           "</noscript>\n<p id=\"note\" class=\"note\" role=\"alert\">Программа не "
           "загрузилась; обновите страницу.</p>\n<main id=\"frmBukv\">\n" +
           controls +
           "</main>\n<dialog id=\"msgBox\" role=\"alertdialog\" "
           "aria-labelledby=\"msgBoxTitle\" "
           "aria-describedby=\"msgBoxText\">\n<h2 id=\"msgBoxTitle\">" +
           escaped(WindowCaption) +
           "</h2>\n<p id=\"msgBoxText\"></p>\n<p class=\"buttons\"><button type=\"button\" "
           "id=\"msgBoxOk\">OK</button></p>\n"
           "</dialog>\n</body>\n</html>\n";
}

// Every element's place in one arrangement, the window's own first.
std::vector<Place> Page::places(Arrangement arrangement) const
{
    const Size window = windowSize(arrangement);
    std::vector<Place> places{{"frmBukv", 0, 0, double(window.width), double(window.height)}};
    const auto pixels = [](const std::string& id, const Rect& twips) {
        return Place{id, double(toPixels(twips.left)), double(toPixels(twips.top)),
                     double(toPixels(twips.width)), double(toPixels(twips.height))};
    };
    const double scale = pictureScale(arrangement);
    const Rect origin = nameOrigin(arrangement);
    forEachControl([&](const Control& control, int i) {
        const std::string id = elementId(control.name, i);
        if (control.kind == Kind::ListBox)
            return;
        if (control.name == "imgBukv") {
            places.push_back(pixels(id, letterPlace(arrangement, i)));
        } else if (control.kind == Kind::Image) {
            // Pictures other than the letters' are drawn at their own size times the
            // arrangement's share; the name pictures all from one corner.
            const Rect at = control.name == "imgWhat"
                                ? origin
                                : placeOf(arrangement, controlName(control.name, i));
            const Size own = pngSize(pictures_ + "/" + pictureName(control.picture, i) + ".png");
            places.push_back({id, double(toPixels(at.left)), double(toPixels(at.top)),
                              own.width * scale, own.height * scale});
        } else {
            places.push_back(pixels(id, placeOf(arrangement, controlName(control.name, i))));
        }
    });
    return places;
}

std::string Page::placesCss(Arrangement arrangement) const
{
    std::string css;
    for (const Place& place : places(arrangement))
        css += "#" + place.id + "{left:" + px(place.left) + ";top:" + px(place.top) +
               ";width:" + px(place.width) + ";height:" + px(place.height) + "}\n";
    return css;
}

std::string Page::placesJson() const
{
    std::ostringstream json;
    json << "{";
    for (const Arrangement arrangement : {Arrangement::Desktop, Arrangement::Portrait}) {
        json << (arrangement == Arrangement::Desktop ? "\"desktop\":{" : ",\"portrait\":{");
        const char* separator = "";
        for (const Place& place : places(arrangement)) {
            json << separator << "\n\"" << place.id << "\":[" << place.left << "," << place.top
                 << "," << place.width << "," << place.height << "]";
            separator = ",";
        }
        json << "}";
    }
    json << "}\n";
    return json.str();
}

std::string Page::css() const
{
    const Size desktop = windowSize(Arrangement::Desktop);
    std::ostringstream css;
    // The captions the first frame shows, the buttons', are in the system's Arial or its metric
    // twin where it has one, so that nothing is fetched before that frame (a one-line caption
    // wraps alike in any hinting); else in the page's own Liberation Sans once its sheet is
    // applied.
    css << "@font-face{font-family:\"" << CaptionFace
        << "\";src:local(\"Arial\"),local(\"ArialMT\"),local(\"Liberation Sans\"),"
           "local(\"LiberationSans\"),local(\"Arimo\")}\n";
    // A thousand pixels of the window: never more than a thousand CSS pixels on the desktop's
    // arrangement, and as large as the page allows in the upright one.
    // The room the page gives the window: all of it but a notch's or a rounded corner's
    // safe-area margins, which the page's own colour fills.
    css << ":root{--w:calc(100vw - env(safe-area-inset-left, 0px) - "
           "env(safe-area-inset-right, 0px));"
           "--h:calc(100vh - env(safe-area-inset-top, 0px) - env(safe-area-inset-bottom, 0px));"
           "--fit:min(1000px, var(--w) * 1000 / "
        << desktop.width << ", var(--h) * 1000 / " << desktop.height
        << ");--kpx:var(--fit);font-size:var(--kpx);background:" << colourOf(ButtonFace) << "}\n";
    // Without a touch screen, more device pixels to a CSS pixel than 1 is the browser's zoom (or a
    // system scaled up): the window is drawn no smaller than that much more of its own size
    // (at 200 % its own size, twice what it has unzoomed), and the page scrolls where it no
    // longer fits. A touch screen's pixels are a phone's, and its pinch zooms.
    for (const int step : {1, 2, 3, 4})
        css << "@media (not (pointer:coarse)) and (min-resolution:" << 1 + step / 4.0
            << "dppx){:root{--kpx:max(var(--fit), " << 250 * step << "px)}}\n";
    // Centred while it fits, from the top left where it scrolls.
    css << "body{margin:0;min-height:100vh;box-sizing:border-box;display:grid;font-size:medium;"
           "padding:env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) "
           "env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)}\n"
        << "#frmBukv{margin:auto;position:relative;overflow:hidden;background:"
        << colourOf(ButtonFace) << "}\n"
        << "#frmBukv>*,.cell,.title>img{position:absolute;box-sizing:border-box;margin:0}\n"
        << "#frmBukv [hidden]{display:none}\n"
        // The heading round the title takes no room: the title stands at its place.
        << "#frmBukv>.title{position:static;margin:0}\n"
        // The grid lies over the whole window and lets the pointer through but on its cells.
        << ".grid{inset:0;pointer-events:none}\n"
        << ".cell{pointer-events:auto}\n"
        << ".cell img{display:block;width:100%;height:100%}\n"
        << ".shape{border:" << px(ShapeBorderWidth) << " solid;pointer-events:none}\n"
        << ".label{overflow:hidden;overflow-wrap:break-word;white-space:pre-wrap;background:"
        << colourOf(ButtonFace) << "}\n"
        << ".option{white-space:nowrap}\n"
        // A caption on one line, as the window's buttons have it, whatever the scale: the
        // browser's own padding would not shrink with the button.
        << "#frmBukv button{padding:0;white-space:nowrap;overflow:hidden}\n"
        // A finger on a letter draws over the grid, and no gesture that takes in a letter
        // zooms the page (a thumb resting elsewhere with it); two fingers elsewhere still do.
        << "#frmBukv img{touch-action:pinch-zoom;user-select:none;-webkit-user-select:none}\n"
        << ".cell,.cell img{touch-action:none}\n"
        // A framed letter: a thin dark line on the picture's outermost pixels.
        << ".framed{outline:max(" << px(1) << ", 1px) solid #000;outline-offset:calc(-1 * max("
        << px(1)
        << ", 1px))}\n"
        // The keyboard's focus on a letter: a ring inside the frame's place, in the colour
        // the system marks a selection with, as on the desktop; not the browser's own ring,
        // which would stand where the frame does.
        << ".cell:not(.framed):focus{outline:none}\n"
        << ".cell:focus-visible::after{content:\"\";position:absolute;pointer-events:none;"
           "inset:"
        << px(3) << ";border:max(" << px(2)
        << ", 1px) solid Highlight}\n"
        // The access letters underlined whole, descenders and all.
        << "#frmBukv u{text-decoration-skip-ink:none}\n"
        // The box fits any page from 280 CSS pixels across, its text wrapping; OK is a
        // target a finger finds.
        << "#msgBox{font:16px \"Liberation Sans\",\"Arial\",sans-serif;box-sizing:border-box;"
           "min-width:min(16em, 100vw - 16px);max-width:calc(100vw - 16px);"
           "overflow-wrap:break-word}\n"
        << "#msgBoxOk{min-width:5em;min-height:2em}\n"
        << "#msgBox h2{font-size:inherit;font-weight:normal;margin:0 0 1em}\n"
        << "#msgBox .buttons{text-align:right;margin:1em 0 0}\n"
        << ".option input{margin:0 " << px(4) << " 0 0;width:" << px(13) << ";height:" << px(13)
        << ";vertical-align:middle}\n"
        << "#msgBox::backdrop{background:none}\n"
        << ".note{position:fixed;left:0;right:0;bottom:0;margin:0;padding:0.5em 1em;"
           "font:16px \"Liberation Sans\",\"Arial\",sans-serif;text-align:center;color:#000;"
           "background:#ffffe1;border-top:1px solid #767676}\n"
        // The sentence that the page cannot answer shows where this style does not apply (a
        // host's policy that names an older page's), where the first lines did not run (one
        // that blocks them), and where a script says so.
        << "#note{display:none}\n#note.said{display:block}\n"
        << "@media (scripting:enabled){html:not([data-lines]) #note{display:block}}\n";
    // The window's order of stacking, back to front, whatever the page's order.
    {
        int depth = 0;
        for (const Control& control : controlsBackToFront()) {
            ++depth;
            if (control.kind == Kind::ListBox)
                continue;
            if (control.name == "imgBukv") {
                css << ".grid{z-index:" << depth << "}\n";
                continue;
            }
            for (int i = control.first; i <= control.last; ++i)
                css << "#" << elementId(control.name, i) << "{z-index:" << depth << "}\n";
        }
    }
    // What each control shows: its face, size and colour.
    forEachControl([&](const Control& control, int i) {
        if (control.font.points <= 0 && control.kind != Kind::Shape)
            return;
        css << "#" << elementId(control.name, i) << "{";
        if (control.kind == Kind::Shape)
            css << "border-color:" << colourOf(control.colour);
        else
            css << "font:" << px(control.font.points * 96 / 72) << " \""
                << (control.kind == Kind::CommandButton
                        ? std::string(CaptionFace) + "\",\"" + utf8(control.font.twin)
                        : utf8(control.font.twin))
                << "\",\"" << utf8(control.font.family) << "\"";
        // Buttons and options keep the browser's colours, greyed while disabled.
        if (control.kind == Kind::Label)
            css << ";color:" << colourOf(control.colour);
        css << "}\n";
    });
    css << placesCss(Arrangement::Desktop);
    // On a touch screen every control takes a finger over at least 24 CSS pixels each way,
    // reaching past its edge where it is drawn smaller; its looks stay as they are.
    css << "@media (pointer:coarse){\n"
        << "#frmBukv button{overflow:visible}\n"
        << "#frmBukv button::before,.option::before{content:\"\";position:absolute;"
           "left:min(0px, (100% - 24px) / 2);right:min(0px, (100% - 24px) / 2);"
           "top:min(0px, (100% - 24px) / 2);bottom:min(0px, (100% - 24px) / 2)}\n"
        << "}\n";
    // A palette the learner forces on every page (a high-contrast theme) keeps the pictures'
    // white edges: the frame stands just outside the picture, on the window's ground, in the
    // palette's text colour; the focus ring inside it is the selection colour edged with the
    // ground's, one of which stands out against white in any palette. The number's box draws no
    // ground over the title's corner, and the options over the light banner keep their dark
    // captions (upright they stand on the window's ground, and take the palette's colours).
    css << "@media (forced-colors:active){\n"
        << ".framed{outline:max(" << px(2) << ", 2px) solid CanvasText;outline-offset:max(" << px(1)
        << ", 1px)}\n"
        << ".cell:focus-visible::after{border-color:Highlight;"
           "outline:max("
        << px(2) << ", 1px) solid Canvas}\n"
        << "#lblNum{background:transparent}\n"
        << ".option{forced-color-adjust:none;color:#000}\n"
        << ".option input{forced-color-adjust:auto}\n"
        << "}\n";
    // Where the learner asks for more contrast, the number's grey darkens to 6.3:1 on the
    // window's colour; otherwise it keeps the window's.
    css << "@media (prefers-contrast:more){#lblNum{color:#595959}}\n";
    return css.str();
}

// The faces the page brings for its texts, the same on every system: a system's own, even a
// metric twin, is hinted otherwise at small sizes and wraps the texts otherwise (WebKitGTK's
// Liberation cut the meanings at a small phone's scale). A text waits for its face rather
// than showing in another first.
std::string Page::facesCss() const
{
    std::string css;
    for (const Font& font : {Arial(0), TimesNewRoman(0)})
        css += "@font-face{font-family:\"" + utf8(font.twin) + "\";src:url(" + fontFile(font.twin) +
               ") format(\"woff2\");font-display:block}\n";
    return css;
}

// The upright arrangement, applied where it fits.
std::string Page::uprightCss() const
{
    const Size portrait = windowSize(Arrangement::Portrait);
    std::ostringstream css;
    css << "@media " << uprightMedia() << "{\n"
        << ":root{--kpx:min(var(--w) * 1000 / " << portrait.width << ", var(--h) * 1000 / "
        << portrait.height << ")}\n"
        << placesCss(Arrangement::Portrait) << ".option{forced-color-adjust:auto}\n"
        << "}\n";
    return css.str();
}

bool write(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: znakovit_page PICTURES OUTDIR\n");
        return 2;
    }
    const Page page(argv[1]);
    const std::string out = argv[2];
    if (out == "--places") {
        std::fputs(page.placesJson().c_str(), stdout);
        return 0;
    }
    if (!write(out + "/index.html", page.html()) || !write(out + "/faces.css", page.facesCss())) {
        std::fprintf(stderr, "znakovit_page: cannot write into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
