// SPDX-License-Identifier: GPL-3.0-or-later
// The random walk that holds every face to one behaviour. It draws inputs as a learner makes
// them (the mouse, the keys, fingers, and on the page inputs made before the program is
// ready), runs each through the form over the stand-in controls, and describes what a learner
// then sees: the frames, the controls shown and enabled, the texts and their colour (the
// meanings as a set of items), the box and the focus, as one line of JSON.
//
//   znakovit_walk --steps N [--seed S]
//       walks N steps alone and checks after each what must hold in any state the window
//       can reach; a fault prints the seed and the step.
//   znakovit_walk --follow [--seed S] [--fingers] [--early]
//       leads a face's walk over stdin and stdout: to "next" it answers the next input, to
//       "did TEXT" (TEXT: the face's meanings label after it acted) the view that input leads
//       to, the question asked being the one whose text the face shows. --fingers adds taps,
//       drawn fingers and a resting thumb; --early, reloads with inputs made before the program
//       is ready.
#include "content/azbist.h"
#include "logic/capital.h"
#include "logic/frmbukv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace znakovit;

namespace {

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t k = 0; k < text.size(); ++k) {
        std::uint32_t c = text[k];
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string quoted(std::u16string_view text)
{
    std::string out = "\"";
    for (const char c : utf8(text)) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

// The meanings as a set: the items in the order of their text, each with a capital first, so
// that a shuffle and the question it came from read the same.
std::u16string itemsOf(std::u16string_view text)
{
    std::vector<std::u16string> items;
    std::size_t from = 0;
    while (from <= text.size() && !text.empty()) {
        std::size_t to = text.find(u"; ", from);
        std::u16string item(text.substr(from, to == text.npos ? text.npos : to - from));
        if (!item.empty())
            item[0] = toCapital(item[0]);
        items.push_back(item);
        if (to == text.npos)
            break;
        from = to + 2;
    }
    std::sort(items.begin(), items.end());
    std::u16string out;
    for (const std::u16string& item : items)
        out += (out.empty() ? u"" : u"|") + item;
    return out;
}

std::string colourOf(std::uint32_t bgr)
{
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF);
    return out;
}

std::string focusOf(const frmBukv& w)
{
    const Focus f = w.focus();
    switch (f.stop) {
    case Stop::AzbIst:
        return "cmdAzbIst";
    case Stop::Check:
        return "cmdCheck";
    case Stop::Options:
        return "optDirect-" + std::to_string(f.index);
    case Stop::Grid:
        return "imgBukv-" + std::to_string(f.index);
    case Stop::Box:
        return "msgBoxOk";
    }
    return "";
}

// What a learner sees, in the words every face's walk uses.
std::string view(const frmBukv& w)
{
    std::string framed, shown;
    for (int i = 0; i < LetterCount; ++i)
        if (w.imgBukv[std::size_t(i)]->borderStyle() == Framed)
            framed += (framed.empty() ? "" : ",") + std::to_string(i);
    const auto show = [&](bool on, const std::string& id) {
        if (on)
            shown += (shown.empty() ? "\"" : ",\"") + id + "\"";
    };
    show(w.imgChoose->isVisible(), "imgChoose");
    show(w.imgChoose2->isVisible(), "imgChoose2");
    show(w.imgChoose3->isVisible(), "imgChoose3");
    for (int i = 0; i < LetterCount; ++i)
        show(w.imgWhat[std::size_t(i)]->isVisible(), "imgWhat-" + std::to_string(i));
    show(w.lblAzbIst->visible, "lblAzbIst");
    show(w.cmdAzbIst->isShown(), "cmdAzbIst");
    show(w.cmdCheck->isShown(), "cmdCheck");
    int option = -1;
    for (int k = 0; k < 3; ++k) {
        show(w.optDirect[std::size_t(k)]->isShown(), "optDirect-" + std::to_string(k));
        if (w.optDirect[std::size_t(k)]->isChecked())
            option = k;
    }
    std::u16string caption = w.cmdAzbIst->text;
    std::erase(caption, u'&');
    return "{\"framed\":[" + framed + "],\"shown\":[" + shown +
           "],\"option\":" + std::to_string(option) +
           ",\"checkEnabled\":" + (w.cmdCheck->isEnabled() ? "true" : "false") +
           ",\"number\":" + quoted(w.lblNum->text) +
           ",\"meanings\":" + quoted(itemsOf(w.lblObraz->text)) + ",\"colour\":\"" +
           colourOf(w.lblObraz->colour) + "\",\"truth\":" + quoted(w.lblAzbIst->text) +
           ",\"caption\":" + quoted(caption) + ",\"tip\":" + quoted(w.cmdAzbIst->tip) +
           ",\"box\":" + (w.boxUp() ? quoted(w.boxText()) : std::string("null")) + ",\"focus\":\"" +
           focusOf(w) + "\"}";
}

// One input as a face makes it.
struct Step
{
    std::string kind; // hover click tap drag thumbdown thumbup press alt key ok reload ready
    std::vector<int> letters;
    std::string what; // the control pressed, or the key

    std::string json() const
    {
        std::string out = "{\"do\":\"" + kind + "\"";
        if (!letters.empty()) {
            out += ",\"letters\":[";
            for (std::size_t k = 0; k < letters.size(); ++k)
                out += (k ? "," : "") + std::to_string(letters[k]);
            out += "]";
        }
        if (!what.empty())
            out += ",\"what\":\"" + what + "\"";
        return out + "}";
    }
};

struct Walker
{
    std::mt19937 random;
    bool fingers = false, early = false;
    int earlyLeft = 0; // inputs still to make before the program is ready
    int pendingQuestion = 0;
    int thumb = -1; // the letter a resting thumb came down on
    bool thumbTapped = false;
    std::unique_ptr<frmBukv> w;
    std::uniform_real_distribution<float> unit{0.0f, 1.0f};

    explicit Walker(std::uint32_t seed) : random(seed) { restart(); }

    void restart() { w = std::make_unique<frmBukv>(services()); }

    Services services()
    {
        Services s;
        s.Randomize = [] {};
        s.Rnd = [this] {
            if (const int k = std::exchange(pendingQuestion, 0))
                return (float(k) - 0.5f) / 48.0f;
            return std::min(unit(random), 0x1.fffffep-1f);
        };
        // Up until the walk closes it, as a browser's box is.
        s.MsgBoxThen = [](frmBukv*, std::u16string_view, std::function<void()>) {};
        return s;
    }

    int below(int n) { return int(random() % std::uint32_t(n)); }
    int letter() { return below(LetterCount); }

    Step next()
    {
        static const char* const Keys[] = {"Tab",       "Shift+Tab", "Space",      "Enter",
                                           "Escape",    "ArrowLeft", "ArrowRight", "ArrowUp",
                                           "ArrowDown", "Home",      "End"};
        static const char* const Letters[] = {"и", "п", "б", "г", "в", "д", "ж"};
        static const char* const Presses[] = {"cmdAzbIst", "cmdCheck", "optDirect-0", "optDirect-1",
                                              "optDirect-2"};
        if (thumb >= 0) {
            // Another finger taps while the thumb rests, then the thumb lifts.
            if (std::exchange(thumbTapped, true))
                return {"thumbup", {std::exchange(thumb, -1)}, ""};
            int tapped = letter();
            while (tapped == thumb)
                tapped = letter();
            return {"tap", {tapped}, ""};
        }
        if (early && earlyLeft == 0 && below(60) == 0) {
            earlyLeft = 1 + below(4);
            return {"reload", {}, ""};
        }
        if (earlyLeft > 0) {
            // Before the program is ready: the mouse and the access keys.
            if (--earlyLeft == 0)
                return {"ready", {}, ""};
            // A question asked now is the last input before the program is ready, so that the
            // page shows which letter it asked.
            const int r = below(10);
            Step step = r < 3   ? Step{"hover", {letter()}, ""}
                        : r < 5 ? Step{"click", {letter()}, ""}
                        : r < 8 ? Step{"press", {}, Presses[below(2)]}
                                : Step{"alt", {}, Letters[below(6)]};
            if (step.what == "cmdCheck" || step.what == "п")
                earlyLeft = 1;
            return step;
        }
        if (w->boxUp() && below(10) < 7) {
            static const char* const Closes[] = {"Enter", "Space", "Escape"};
            if (below(4) == 0)
                return {"ok", {}, ""};
            return {"key", {}, Closes[below(3)]};
        }
        // A waiting question wants an answer more often than not.
        if (w->Check && below(3) == 0)
            return {"click", {letter()}, ""};
        const int r = below(fingers ? 100 : 88);
        if (r < 22)
            return {"hover", {letter()}, ""};
        if (r < 34)
            return {"click", {letter()}, ""};
        if (r < 50)
            return {"press", {}, Presses[below(5)]};
        if (r < 60)
            return {"alt", {}, Letters[below(7)]};
        if (r < 88)
            return {"key", {}, Keys[below(11)]};
        if (r < 94)
            return {"tap", {letter()}, ""};
        if (r < 97) {
            std::vector<int> path{letter()};
            for (int k = below(4); k >= 0; --k) {
                // To a neighbour, as a finger goes.
                const int at = path.back(), row = at / 7, column = at % 7;
                const int to = below(2) ? (row + (below(2) ? 1 : 6)) % 7 * 7 + column
                                        : row * 7 + (column + (below(2) ? 1 : 6)) % 7;
                path.push_back(to);
            }
            return {"drag", path, ""};
        }
        thumb = letter();
        thumbTapped = false;
        return {"thumbdown", {thumb}, ""};
    }

    // The step as the window takes it.
    void apply(const Step& step)
    {
        frmBukv& f = *w;
        const auto take = [&](Press press, int index = -1, char16_t key = 0) {
            f.take({press, index, key});
        };
        const std::string& k = step.kind;
        if (k == "reload") {
            restart();
        } else if (k == "hover") {
            take(Press::Hover, step.letters[0]);
        } else if (k == "click") {
            take(Press::Hover, step.letters[0]);
            take(Press::Click, step.letters[0]);
        } else if (k == "tap") {
            take(Press::Tap, step.letters[0]);
        } else if (k == "drag") {
            for (const int letter : step.letters)
                take(Press::Hover, letter);
        } else if (k == "thumbdown") {
            // A thumb comes down on a letter, the first finger there: the pointer arrives.
            take(Press::Hover, step.letters[0]);
        } else if (k == "thumbup") {
            // Lifted where it came down, it taps.
            take(Press::Tap, step.letters[0]);
        } else if (k == "press") {
            if (step.what == "cmdAzbIst")
                take(Press::AzbIst);
            else if (step.what == "cmdCheck")
                take(Press::Check);
            else
                take(Press::Option, step.what.back() - '0');
        } else if (k == "alt") {
            // The key's text: the letters are Cyrillic, two bytes of UTF-8 each.
            const std::string& t = step.what;
            const char16_t key = t.size() == 2 ? char16_t((t[0] & 0x1F) << 6 | (t[1] & 0x3F)) : 0;
            take(Press::AccessKey, -1, key);
        } else if (k == "ok") {
            take(Press::BoxClosed);
        } else if (k == "key") {
            const std::string& key = step.what;
            if (f.boxUp()) {
                // The box has the focus: Enter, Space and Escape close it.
                if (key == "Enter" || key == "Space" || key == "Escape")
                    take(Press::BoxClosed);
                return;
            }
            static const std::pair<const char*, Press> Keys[] = {
                {"Tab", Press::Tab},        {"Shift+Tab", Press::BackTab},
                {"Space", Press::Space},    {"Enter", Press::Enter},
                {"ArrowLeft", Press::Left}, {"ArrowRight", Press::Right},
                {"ArrowUp", Press::Up},     {"ArrowDown", Press::Down},
                {"Home", Press::Home},      {"End", Press::End}};
            for (const auto& [name, press] : Keys)
                if (key == name)
                    take(press);
        }
    }

    // The question whose text the face shows, for the draw that asks it.
    int questionOf(std::u16string_view shown) const
    {
        for (int k = 1; k < LetterCount; ++k) {
            std::u16string question = w->Obraz[std::size_t(k)];
            question.pop_back();
            question[0] = toCapital(question[0]);
            if (question == shown)
                return k;
        }
        return 0;
    }

    // A step the face made: the inputs before the program was ready are taken, in order, once
    // it is, with the question the face then shows.
    std::vector<Step> early_;
    void made(const Step& step, std::u16string_view shown)
    {
        if (step.kind == "reload") {
            restart();
            early_.assign(1, step);
            return;
        }
        if (!early_.empty() && step.kind != "ready") {
            early_.push_back(step);
            return;
        }
        if (step.kind == "ready") {
            const std::vector<Step> steps(early_.begin() + 1, early_.end());
            early_.clear();
            for (std::size_t k = 0; k < steps.size(); ++k) {
                pendingQuestion = k + 1 == steps.size() ? questionOf(shown) : 0;
                apply(steps[k]);
            }
        } else {
            pendingQuestion = questionOf(shown);
            apply(step);
        }
        pendingQuestion = 0;
    }
};

// What holds in every state the window can reach; empty when it does.
std::string broken(const frmBukv& w)
{
    std::vector<int> framed;
    for (int i = 0; i < LetterCount; ++i)
        if (w.imgBukv[std::size_t(i)]->borderStyle() == Framed)
            framed.push_back(i);
    int names = 0;
    for (int i = 0; i < LetterCount; ++i)
        names += w.imgWhat[std::size_t(i)]->isVisible() && i != w.Last ? 1 : 0;
    if (names && !w.boxUp()) // a right answer shows its picture before the box, Last after
        return "a name picture shown other than imgWhat(Last)";
    if (w.Check && !w.AzbIst)
        return "a question waits in the alphabet truths";
    if (w.AzbIst && framed.size() > (w.Check && !w.boxUp() ? 0u : 1u))
        return "too many frames in letter study";
    if (!w.AzbIst && framed.size() > 1 &&
        std::none_of(AzbIstLines.begin(), AzbIstLines.end(), [&](const AzbIstLine& line) {
            return std::equal(framed.begin(), framed.end(), line.members.begin(),
                              line.members.end());
        }))
        return "frames that are not a line";
    if (!w.lblAzbIst->text.empty() && framed.size() != 7)
        return "a sentence without its line";
    if (w.cmdCheck->isEnabled() != w.AzbIst)
        return "«Провериться» enabled outside letter study";
    if (w.cmdCheck->isShown() == w.Check || w.cmdAzbIst->isShown() == w.Check)
        return "the buttons shown while a question waits, or hidden without one";
    if (w.Check && !w.boxUp() && w.focus().stop != Stop::Grid)
        return "a question waits with the focus off the grid";
    const Focus f = w.focus();
    if ((f.stop == Stop::Box) != w.boxUp())
        return "the focus on the box while none is up, or off it while it is";
    if ((f.stop == Stop::AzbIst && !w.cmdAzbIst->isShown()) ||
        (f.stop == Stop::Check && (!w.cmdCheck->isShown() || !w.cmdCheck->isEnabled())) ||
        (f.stop == Stop::Options && (!w.optDirect[std::size_t(f.index)]->isShown() ||
                                     !w.optDirect[std::size_t(f.index)]->isChecked())))
        return "the focus on a control that cannot take it";
    return {};
}

int selfWalk(long steps, std::uint32_t seed)
{
    Walker walker(seed);
    walker.fingers = true;
    // How far the walk went: right and wrong answers, lines of the truths on show.
    long right = 0, wrong = 0, lines = 0;
    for (long n = 1; n <= steps; ++n) {
        const Step step = walker.next();
        const bool boxWasUp = walker.w->boxUp();
        const std::string before = view(*walker.w);
        // A question asked now asks one letter or another, as a face's draw would.
        walker.pendingQuestion = 1 + walker.below(48);
        walker.apply(step);
        walker.pendingQuestion = 0;
        std::string fault = broken(*walker.w);
        const bool closes =
            step.kind == "ok" ||
            (step.kind == "key" && step.what != "Tab" && step.what != "Shift+Tab" &&
             step.what.rfind("Arrow", 0) && step.what != "Home" && step.what != "End");
        if (fault.empty() && boxWasUp && !closes && view(*walker.w) != before)
            fault = "an input acted under the box";
        if (!fault.empty()) {
            std::printf("walk: seed %u, step %ld (%s): %s\n  %s\n", seed, n, step.json().c_str(),
                        fault.c_str(), view(*walker.w).c_str());
            return 1;
        }
        if (walker.w->boxUp() && !boxWasUp)
            ++(walker.w->boxText() == u"Правильно" ? right : wrong);
        lines += !walker.w->lblAzbIst->text.empty();
    }
    std::printf("walk: seed %u, %ld steps, every state one the window can reach; %ld right and "
                "%ld wrong answers, %ld steps with a truth on show\n",
                seed, steps, right, wrong, lines);
    // A walk that never reached the answers or the truths proves little about them.
    return right > 0 && wrong > steps / 200 && lines > steps / 50 ? 0 : 1;
}

int follow(std::uint32_t seed, bool fingers, bool early)
{
    Walker walker(seed);
    walker.fingers = fingers;
    walker.early = early;
    std::optional<Step> step;
    std::string line;
    std::cout << view(*walker.w) << std::endl;
    while (std::getline(std::cin, line)) {
        if (line == "next") {
            step = walker.next();
            std::cout << step->json() << std::endl;
        } else if (line.rfind("did", 0) == 0 && step) {
            // The face's meanings label, as UTF-8.
            std::u16string shown;
            const std::string text = line.size() > 4 ? line.substr(4) : std::string();
            for (std::size_t k = 0; k < text.size();) {
                const unsigned char c = static_cast<unsigned char>(text[k]);
                const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                std::uint32_t code = length == 1 ? c : c & (0x3F >> (length - 1));
                for (int m = 1; m < length && k + std::size_t(m) < text.size(); ++m)
                    code =
                        code << 6 | (static_cast<unsigned char>(text[k + std::size_t(m)]) & 0x3F);
                k += std::size_t(length);
                if (code >= 0x10000) {
                    shown += char16_t(0xD800 + ((code - 0x10000) >> 10));
                    shown += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
                } else {
                    shown += char16_t(code);
                }
            }
            walker.made(*step, shown);
            std::cout << view(*walker.w) << std::endl;
        } else if (line == "view") {
            std::cout << view(*walker.w) << std::endl;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    long steps = 0;
    std::uint32_t seed = std::random_device{}();
    bool following = false, fingers = false, early = false;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--steps" && k + 1 < argc)
            steps = std::atol(argv[++k]);
        else if (arg == "--seed" && k + 1 < argc)
            seed = std::uint32_t(std::strtoul(argv[++k], nullptr, 10));
        else if (arg == "--follow")
            following = true;
        else if (arg == "--fingers")
            fingers = true;
        else if (arg == "--early")
            early = true;
    }
    if (following)
        return follow(seed, fingers, early);
    if (steps <= 0) {
        std::fprintf(stderr, "usage: znakovit_walk --steps N [--seed S] | --follow [--seed S] "
                             "[--fingers] [--early]\n");
        return 2;
    }
    return selfWalk(steps, seed);
}
