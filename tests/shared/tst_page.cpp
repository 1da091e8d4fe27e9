// SPDX-License-Identifier: GPL-3.0-or-later
// What znakovit_page writes, held to truths of its own: every element inside the window in
// both arrangements, the letters and controls where the layout puts them, the pictures at
// their own size (read from the PNG files) times the arrangement's share, the controls in the
// window's order of stacking, read in the eye's order under a heading, the name pictures'
// texts as their pictures letter them.
//   tst_page ZNAKOVIT_PAGE PICTURES OUTDIR
#include "layout/layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace znakovit;

namespace {

// The number of failed expectations; main exits 1 when it is not zero.
int failures = 0;

void expect(bool holds, const std::string& what)
{
    if (!holds) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

// Only the command's standard output is read, until fread yields nothing. When popen fails the
// result is empty, and each caller counts an empty or unexpected output as a failure.
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

using Places = std::map<std::string, std::array<double, 4>>;

// The places of one arrangement from the writer's JSON: "id":[left,top,width,height].
Places placesIn(const std::string& json, const std::string& arrangement)
{
    // The block of one arrangement runs from "name":{ to its first '}'. An arrangement that is
    // absent makes both finds npos, and the loop never runs. Example: for the line
    // "lblNum":[10,20,30,40], close is the quote after lblNum, close + 3 skips ":[, and the four
    // numbers are read with the commas falling into comma.
    Places places;
    std::size_t at = json.find("\"" + arrangement + "\":{");
    const std::size_t end = json.find('}', at);
    while ((at = json.find("\n\"", at)) < end) {
        const std::size_t name = at + 2, close = json.find('"', name);
        std::array<double, 4> r{};
        std::istringstream numbers(json.substr(close + 3));
        char comma = 0;
        numbers >> r[0] >> comma >> r[1] >> comma >> r[2] >> comma >> r[3];
        places[json.substr(name, close - name)] = r;
        // The next search starts after this name, so each entry is read once.
        at = close;
    }
    return places;
}

// A PNG holds its width and height as big-endian 32-bit words at bytes 16 and 20, after the
// signature and the IHDR chunk's length and type. A file that cannot be read leaves the bytes zero
// and gives 0 × 0.
std::array<int, 2> pngSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    file.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto word = [&](int at) {
        return head[std::size_t(at)] << 24 | head[std::size_t(at) + 1] << 16 |
               head[std::size_t(at) + 2] << 8 | head[std::size_t(at) + 3];
    };
    return {word(16), word(20)};
}

// An index below zero marks an unindexed control: idOf("imgTitle", -1) is "imgTitle", and
// idOf("imgWhat", 12) is "imgWhat-12".
std::string idOf(std::string_view name, int index)
{
    return std::string(name) + (index >= 0 ? "-" + std::to_string(index) : "");
}

// Each UTF-16 unit becomes one to three bytes. Example: А, U+0410, gives 0xC0 | 0x10 = 0xD0, then
// 0x80 | 0x10 = 0x90.
std::string utf8(std::u16string_view text)
{
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void placesHold(const std::string& json, const std::string& pictures)
{
    for (const Arrangement arrangement : {Arrangement::Desktop, Arrangement::Portrait}) {
        const std::string tag = arrangement == Arrangement::Desktop ? "desktop" : "portrait";
        const Places places = placesIn(json, tag);
        const Size window = windowSize(arrangement);
        const double share = pictureScale(arrangement);
        // The writer must place exactly 1 + 2 × 49 + 13 = 112 elements; the message reports the
        // count it found.
        expect(places.size() == 1 + 2 * 49 + 13,
               tag + ": " + std::to_string(places.size()) + " elements placed");
        // Places are compared to within 0.01 either way.
        const auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
        forEachControl([&](const Control& control, int i) {
            // List boxes are never placed on the page and are skipped.
            if (control.kind == Kind::ListBox)
                return;
            const std::string id = idOf(control.name, i);
            const auto found = places.find(id);
            if (found == places.end()) {
                expect(false, tag + ": " + id + " has no place");
                return;
            }
            const auto [l, t, w, h] = found->second;
            // The 0.01 slack lets an element end on the window's edge despite rounding.
            expect(l >= 0 && t >= 0 && l + w <= window.width + 0.01 &&
                       t + h <= window.height + 0.01,
                   tag + ": " + id + " leaves the window");
            std::array<double, 4> wanted{};
            if (control.name == "imgBukv") {
                const Rect r = letterPlace(arrangement, i);
                // Letters are divided by 15.0, so their fractions stay: a left of 1000 gives
                // 66.67.
                wanted = {r.left / 15.0, r.top / 15.0, r.width / 15.0, r.height / 15.0};
            } else if (control.kind == Kind::Image) {
                // An indexed picture's file carries its index in two digits: i = 7 gives "_07", 12
                // gives "_12", and -1 gives no suffix.
                const std::string file = std::string(control.picture) +
                                         (i >= 0 ? (i < 10 ? "_0" : "_") + std::to_string(i) : "");
                const auto [pw, ph] = pngSize(pictures + "/" + file + ".png");
                // All name pictures share the one origin; the other images are placed by name.
                const Rect r = control.name == "imgWhat"
                                   ? nameOrigin(arrangement)
                                   : placeOf(arrangement, controlName(control.name, i));
                // Here the quotient r.left / 15 is taken in Rect's own type before the conversion,
                // unlike the letters' division by 15.0. The size comes from the picture file times
                // the arrangement's share.
                wanted = {double(r.left / 15), double(r.top / 15), pw * share, ph * share};
            } else {
                const Rect r = placeOf(arrangement, controlName(control.name, i));
                wanted = {double(r.left / 15), double(r.top / 15), double(r.width / 15),
                          double(r.height / 15)};
            }
            // Each of the four numbers is checked on its own, and the message gives both values.
            for (std::size_t k = 0; k < 4; ++k)
                expect(near(found->second[k], wanted[k]), tag + ": " + id + " at " +
                                                              std::to_string(found->second[k]) +
                                                              ", not " + std::to_string(wanted[k]));
        });
    }
}

// The window's controls from the front to the back, as the window stacks them.
std::vector<std::string> frontToBack()
{
    // With the name pictures 48 to 7 before the title and 6 to 0 after the chooser, the list holds
    // 111 ids.
    std::vector<std::string> ids{"optDirect-2", "optDirect-1", "optDirect-0", "cmdAzbIst",
                                 "cmdCheck",    "lblAzbIst",   "imgChoose3",  "lblNum",
                                 "Shape1",      "imgChoose2"};
    for (int i = 48; i >= 7; --i)
        ids.push_back("imgWhat-" + std::to_string(i));
    ids.insert(ids.end(), {"imgTitle", "imgChoose"});
    for (int i = 6; i >= 0; --i)
        ids.push_back("imgWhat-" + std::to_string(i));
    ids.push_back("lblObraz");
    for (int i = 48; i >= 0; --i)
        ids.push_back("imgBukv-" + std::to_string(i));
    return ids;
}

// The window's colours and texts as the page writes them.
void looksHold(const std::string& html, const std::string& css)
{
    const char* const seen[] = {
        // The labels' colours: grey, dark green, dark blue; the window's button face.
        "#lblNum{font:0.021rem \"Liberation Sans\",\"Arial\";color:#808080}",
        ("#lblObraz{font:0.027rem \"Liberation Serif\",\"Times New "
         "Roman\";color:#004000}"),
        ("#lblAzbIst{font:0.027rem \"Liberation Serif\",\"Times New "
         "Roman\";color:#0000c0}"),
        "background:#f0f0f0",
    };
    // Each fragment must occur in the style exactly as written, spacing and quotes included.
    for (const char* text : seen)
        expect(css.find(text) != css.npos, std::string("the page's style lacks ") + text);
    const char* const written[] = {
        "id=\"imgBukv-29\" class=\"cell\" aria-label=\"Червль\" title=\"Число: 90\"",
        "id=\"imgBukv-1\" class=\"cell\" aria-label=\"Боги\" aria-selected",
        ("title=\"Узнать об Азбучных Истинах\" aria-keyshortcuts=\"Alt+И\">К Азбучным "
         "<u>И</u>стинам</button>"),
        "title=\"Выполнить задание\" aria-keyshortcuts=\"Alt+П\"><u>П</u>ровериться</button>",
        "По <u>д</u>иагонали</label>",
        "<title>Знаковит 1.7</title>",
    };
    // These are searched in the whole page, not only in the style.
    for (const char* text : written)
        expect(html.find(text) != html.npos, std::string("index.html lacks ") + text);
}

// An element's z-index in the page's style (a letter's is the grid's); -1 where it has none.
int depthOf(const std::string& css, const std::string& id)
{
    // The rule must open with z-index: "#lblNum{z-index:12" gives 12. Any other property first, or
    // no rule at all, gives -1.
    const std::string rule = (id.starts_with("imgBukv-") ? ".grid" : "#" + id) + "{z-index:";
    const std::size_t at = css.find(rule);
    return at == css.npos ? -1 : std::atoi(css.c_str() + at + rule.size());
}

void pageHolds(const std::string& html, const std::string& css)
{
    // The elements in the page's order.
    std::vector<std::string> order;
    // Ids are taken in document order from <main onward and stop at the note or the message box. A
    // page without <main makes both finds npos and leaves the order empty.
    for (std::size_t at = html.find("<main"); (at = html.find(" id=\"", at)) != html.npos;) {
        // This skips ` id="` to the id's first character.
        at += 5;
        const std::string id = html.substr(at, html.find('"', at) - at);
        // The ids after this point are not controls of the window.
        if (id == "note" || id == "msgBox")
            break;
        if (id != "frmBukv")
            order.push_back(id);
    }
    // Stacked as the window stacks them: each in front of the next, but for members of one
    // array side by side.
    const std::vector<std::string> wanted = frontToBack();
    // Only the set of ids must match here; their order is checked below.
    expect(std::is_permutation(order.begin(), order.end(), wanted.begin(), wanted.end()),
           "the page's elements are not the window's controls");
    // An id's array is its part before '-': "imgWhat-12" gives "imgWhat", while "lblNum" stays
    // whole.
    const auto array = [](const std::string& id) { return id.substr(0, id.find('-')); };
    for (std::size_t k = 0; k + 1 < wanted.size(); ++k) {
        // Each neighbouring pair is compared. The letters all read the grid's z-index, so their
        // depths are equal.
        const int front = depthOf(css, wanted[k]), back = depthOf(css, wanted[k + 1]);
        // An element without a z-index of its own fails as the back of a pair. Equal depths pass
        // only within one array, so imgWhat-7 must stand above imgTitle, while imgWhat-8 may share
        // imgWhat-7's depth.
        expect(back >= 0 &&
                   (front > back || (front == back && array(wanted[k]) == array(wanted[k + 1]))),
               wanted[k] + " is not stacked in front of " + wanted[k + 1]);
    }
    // Read in the eye's order, top to bottom; the title is the page's heading.
    const std::vector<std::string> reading{
        "imgTitle",  "lblNum",   "imgBukv",   "imgWhat",   "imgChoose", "imgChoose2", "imgChoose3",
        "optDirect", "lblObraz", "lblAzbIst", "cmdAzbIst", "cmdCheck",  "Shape1"};
    std::vector<std::string> read;
    // Runs of one array fold into a single entry, so an array split by another element appears
    // twice and fails the comparison.
    for (const std::string& id : order)
        if (read.empty() || read.back() != array(id))
            read.push_back(array(id));
    expect(read == reading, "the page is not read in the eye's order");
    expect(html.find("<h1 class=\"title\"><img id=\"imgTitle\"") != html.npos,
           "the title is not the page's heading");
    // Names as their pictures letter them: the glyph, an en dash, the name, the sound.
    const std::pair<int, std::u16string_view> names[] = {
        {0, u"А – Азъ (а)"},
        {12, u"Ї – Їнить (и – полукрат.)"},
        {41, u"Ѫ – Одь (е-крат.,нос.; еу; ю)"},
    };
    // The id and the alt text are each looked for anywhere in the page, the name converted to
    // UTF-8 to match the file's bytes.
    for (const auto& [index, name] : names)
        expect(html.find("id=\"" + idOf("imgWhat", index) + "\"") != html.npos &&
                   html.find("alt=\"" + utf8(name) + "\"") != html.npos,
               "the name picture of letter " + std::to_string(index) + " is not read as «" +
                   utf8(name) + "»");
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage exits 2, apart from the 1 of failed checks.
    if (argc != 4) {
        std::fprintf(stderr, "usage: tst_page ZNAKOVIT_PAGE PICTURES OUTDIR\n");
        return 2;
    }
    const std::string page = argv[1], pictures = argv[2], out = argv[3];
    // The paths are quoted for the shell; with --places the writer prints its places as JSON
    // instead of writing a page.
    const std::string json = run("\"" + page + "\" \"" + pictures + "\" --places");
    expect(!json.empty(), "znakovit_page printed no places");
    placesHold(json, pictures);
    // "written" follows only when the writer exits with 0. Any other output the writer prints also
    // breaks the equality.
    expect(run("\"" + page + "\" \"" + pictures + "\" \"" + out + "\" && echo written") ==
               "written\n",
           "znakovit_page wrote no page");
    std::ifstream file(out + "/index.html");
    // A page that is missing reads as empty, and the checks below then fail one by one.
    const std::string html(std::istreambuf_iterator<char>(file), {});
    // The style written into the page, the one it has.
    const std::size_t from = html.find("<style>"), to = html.find("</style>");
    // A second <style> after the first would mean the page carries more than one style.
    expect(from != html.npos && to > from && html.find("<style>", from + 1) == html.npos,
           "index.html has not one style written into it");
    // The style runs from "<style>" up to just before "</style>"; it is empty when either tag is
    // missing.
    const std::string css =
        from == html.npos || to == html.npos ? "" : html.substr(from, to - from);
    // These run even after earlier failures, so one run reports everything that fails.
    pageHolds(html, css);
    looksHold(html, css);
    if (failures == 0)
        std::printf("tst_page: what znakovit_page writes holds\n");
    return failures == 0 ? 0 : 1;
}
