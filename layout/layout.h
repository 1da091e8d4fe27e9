// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The window as it stands at start, in both arrangements: every control's place, what it
// shows, its font and colour, and which lies in front of which. Every face builds its
// controls from here.
namespace znakovit {

// How the window's controls stand: the desktop's arrangement, or on an upright page narrower
// than the window (a phone or tablet held upright) the portrait one, which stacks the same
// controls: the title, the grid at full width, the banner, the options, the text, the buttons.
enum class Arrangement { Desktop, Portrait };

// Places and sizes are in twips from the top-left corner of the window, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;
constexpr int toPixels(int twips)
{
    return twips / TwipsPerPixel;
}

struct Rect
{
    int left, top, width, height;
};

struct Size
{
    int width, height;
};

// Colours are 0x00BBGGRR numbers; ButtonFace stands for the colour of the system's buttons.
inline constexpr std::uint32_t ButtonFace = 0x8000000F;
// The meanings label's own text colour, and its colour while a question waits.
inline constexpr std::uint32_t MeaningsColour = 0x00004000;
inline constexpr std::uint32_t QuestionColour = 0x000000C0;

inline constexpr std::u16string_view WindowCaption = u"Знаковит 1.7";

// A picture's border style: a framed letter shows a thin line round its picture.
inline constexpr int Unframed = 0;
inline constexpr int Framed = 1;

enum class Kind { Image, Label, ListBox, CommandButton, OptionButton, Shape };

// A face of the program's text: the first family, or where it is missing the second, whose
// letters have the same widths.
struct Font
{
    std::u16string_view family, twin;
    double points;
};
inline constexpr Font Arial(double points)
{
    return {u"Arial", u"Liberation Sans", points};
}
inline constexpr Font TimesNewRoman(double points)
{
    return {u"Times New Roman", u"Liberation Serif", points};
}

// One control, or the members first..last of an array of them, as it is at start.
struct Control
{
    std::string_view name; // an array's name without the index
    Kind kind;
    int first = -1, last = -1; // an array's members (-1: a single control)
    // A button's or option's caption, "&" before its access letter; for a picture other than
    // a letter's or a name's, what the picture shows.
    std::u16string_view text = {};
    std::u16string_view toolTip = {};
    std::string_view picture = {}; // the picture's file name without ".png" (arrays: "_NN" follows)
    Font font = {};
    std::uint32_t colour = 0; // the text's colour, or the line's for the shape
    bool shown = true;
};

// The controls from the back to the front: each lies in front of those before it.
std::span<const Control> controlsBackToFront();

// Calls visit(control, index) for every control from the back to the front: each member of
// an array with its index, a single control with -1.
template <class Visit> void forEachControl(Visit visit)
{
    for (const Control& control : controlsBackToFront()) {
        if (control.first < 0)
            visit(control, -1);
        for (int i = control.first; i >= 0 && i <= control.last; ++i)
            visit(control, i);
    }
}

// Where a control comes when the window is read, by its name without an index: the eye's
// order, top to bottom (the title, the number, the grid, the name picture, the banner with its
// options, the meanings or the truth, the buttons), which is not the order of stacking.
int readingPlace(std::string_view name);

// A control's caption as it is at start, "&" before its access letter.
std::u16string_view controlText(std::string_view name, int index = -1);

// The name a control is found by: "lblNum", or "imgBukv(7)" for a member of an array.
std::string controlName(std::string_view name, int index = -1);

// The pale square round the letter grid, drawn inside its rectangle, pixels wide.
inline constexpr int ShapeBorderWidth = 3;

// Where a control of fixed size stands in the arrangement, by its name ("optDirect(1)");
// the window's own client area is "frmBukv".
Rect placeOf(Arrangement arrangement, std::string_view name);
// Where letter i stands: row i / 7, column i % 7.
Rect letterPlace(Arrangement arrangement, int index);
// Where every name picture has its top-left corner; it is drawn at pictureScale of its size.
Rect nameOrigin(Arrangement arrangement);
// The share of their own size at which the title, the banners and the name pictures are drawn.
double pictureScale(Arrangement arrangement);

// The size of the window in each arrangement, in pixels.
Size windowSize(Arrangement arrangement);

// The arrangement for a page of the given size, and how many of the page's pixels one pixel
// of the window takes there so that the window fits the page whole.
struct PageFit
{
    Arrangement arrangement;
    double scale;
};
PageFit fitToPage(double width, double height);

// What a letter's name picture shows, in words: "А – Азъ (а)".
std::u16string nameText(int index);

} // namespace znakovit
