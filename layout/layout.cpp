// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/layout.h"

#include "content/letters.h"

#include <algorithm>
#include <array>

namespace znakovit {
namespace {

struct Place
{
    std::string_view name;
    int left, top, width, height; // twips
};

// One arrangement of the window: where each control of fixed size stands, in twips from the
// top-left corner of the client area; where the letter grid and the name pictures start; and
// at what share of their own size the title, the banners and the name pictures are drawn.
struct Table
{
    std::span<const Place> places;
    int gridLeft, gridTop;
    int nameLeft, nameTop;
    double pictureScale;
};

// clang-format off
constexpr Place DesktopPlaces[] = {
    {"frmBukv",      0,     0,     17850, 8280},
    {"imgTitle",     3960,  600,   10125, 840},
    {"lblNum",       720,   1320,  3855,  375},
    {"Shape1",       600,   1800,  6015,  6015},
    {"imgChoose",    7080,  1920,  10065, 1335},
    {"imgChoose2",   7080,  1920,  10065, 1335},
    {"imgChoose3",   7080,  1920,  10065, 1335},
    {"optDirect(0)", 8640,  3000,  2055,  270},
    {"optDirect(1)", 10920, 3000,  1815,  270},
    {"optDirect(2)", 12960, 3000,  1815,  270},
    {"lblObraz",     6960,  3480,  10095, 2895},
    {"lblAzbIst",    6960,  3480,  10095, 2895},
    {"cmdAzbIst",    7080,  7080,  3615,  975},
    {"cmdCheck",     10920, 7080,  3015,  975},
    {"lstMix",       16800, -2520, 3615,  3210},
    {"lstMix2",      17040, -2640, 3615,  3210},
};

// Upright: the title across the top, the number, the grid at full width, the banner with the
// name pictures drawn smaller, the options under it, the text, and the two buttons side by
// side. The text holds the longest meanings at this width with a line to spare: a browser
// scales the window's fonts to fit the page, and at some scales a line wraps a word earlier.
constexpr Place PortraitPlaces[] = {
    {"frmBukv",      0,     0,     6030,  14355},
    {"imgTitle",     120,   90,    5790,  480},
    {"lblNum",       120,   600,   3855,  375},
    {"Shape1",       0,     990,   6015,  6015},
    {"imgChoose",    120,   7065,  5760,  765},
    {"imgChoose2",   120,   7065,  5760,  765},
    {"imgChoose3",   120,   7065,  5760,  765},
    {"optDirect(0)", 120,   7875,  2055,  270},
    {"optDirect(1)", 2235,  7875,  1815,  270},
    {"optDirect(2)", 4110,  7875,  1815,  270},
    {"lblObraz",     60,    8205,  5910,  5400},
    {"lblAzbIst",    60,    8205,  5910,  5400},
    {"cmdAzbIst",    120,   13665, 3390,  600},
    {"cmdCheck",     3630,  13665, 2280,  600},
    {"lstMix",       16800, -2520, 3615,  3210},
    {"lstMix2",      17040, -2640, 3615,  3210},
};
// clang-format on

constexpr Table DesktopTable{DesktopPlaces, 720, 1920, 7320, 2160, 1.0};
// The pictures at the title's share: 675 pixels wide there, 386 here, the grid's width.
constexpr Table PortraitTable{PortraitPlaces, 120, 1110, 255, 7200, 386.0 / 675.0};

constexpr const Table& tableOf(Arrangement arrangement)
{
    return arrangement == Arrangement::Portrait ? PortraitTable : DesktopTable;
}

// The letter grid: letter i at column i % 7, row i / 7, in either arrangement.
constexpr int CellPitch = 840, CellSize = 750;

constexpr std::uint32_t Grey = 0x00808080, DarkBlue = 0x00C00000, PaleYellow = 0x00C0FFFF;

constexpr Control Controls[] = {
    {.name = "imgBukv",
     .kind = Kind::Image,
     .first = 0,
     .last = LetterCount - 1,
     .picture = "bukv"},
    {.name = "lblObraz",
     .kind = Kind::Label,
     .font = TimesNewRoman(20.25),
     .colour = MeaningsColour},
    {.name = "imgWhat",
     .kind = Kind::Image,
     .first = 0,
     .last = 6,
     .picture = "what",
     .shown = false},
    {.name = "imgChoose",
     .kind = Kind::Image,
     .text = u"Выберите буквицу, чтобы узнать о ней",
     .picture = "choose"},
    {.name = "imgTitle",
     .kind = Kind::Image,
     .text = u"Древлесловенская Буквица",
     .picture = "title"},
    {.name = "imgWhat",
     .kind = Kind::Image,
     .first = 7,
     .last = LetterCount - 1,
     .picture = "what",
     .shown = false},
    {.name = "imgChoose2",
     .kind = Kind::Image,
     .text = u"Выберите буквицу, отвечающую образу:",
     .picture = "choose2",
     .shown = false},
    {.name = "Shape1", .kind = Kind::Shape, .colour = PaleYellow},
    {.name = "lblNum", .kind = Kind::Label, .font = Arial(15.75), .colour = Grey},
    {.name = "imgChoose3",
     .kind = Kind::Image,
     .text = u"Выберите Азбучную Истину",
     .picture = "choose3",
     .shown = false},
    {.name = "lblAzbIst",
     .kind = Kind::Label,
     .font = TimesNewRoman(20.25),
     .colour = DarkBlue,
     .shown = false},
    {.name = "cmdCheck",
     .kind = Kind::CommandButton,
     .text = u"&Провериться",
     .toolTip = u"Выполнить задание",
     .font = Arial(15.75)},
    {.name = "lstMix", .kind = Kind::ListBox, .shown = false},
    {.name = "lstMix2", .kind = Kind::ListBox, .shown = false},
    {.name = "cmdAzbIst",
     .kind = Kind::CommandButton,
     .text = u"К Азбучным &Истинам",
     .toolTip = u"Узнать об Азбучных Истинах",
     .font = Arial(15.75)},
    {.name = "optDirect",
     .kind = Kind::OptionButton,
     .first = 0,
     .last = 0,
     .text = u"По &горизонтали",
     .font = Arial(12),
     .shown = false},
    {.name = "optDirect",
     .kind = Kind::OptionButton,
     .first = 1,
     .last = 1,
     .text = u"По &вертикали",
     .font = Arial(12),
     .shown = false},
    {.name = "optDirect",
     .kind = Kind::OptionButton,
     .first = 2,
     .last = 2,
     .text = u"По &диагонали",
     .font = Arial(12),
     .shown = false},
};

} // namespace

std::span<const Control> controlsBackToFront()
{
    return Controls;
}

std::string controlName(std::string_view name, int index)
{
    std::string full(name);
    if (index >= 0)
        full += '(' + std::to_string(index) + ')';
    return full;
}

std::u16string_view controlText(std::string_view name, int index)
{
    for (const Control& control : controlsBackToFront())
        if (control.name == name &&
            (control.first < 0 || (index >= control.first && index <= control.last)))
            return control.text;
    return {};
}

int readingPlace(std::string_view name)
{
    constexpr std::string_view Order[] = {"imgTitle",  "lblNum",     "imgBukv",    "imgWhat",
                                          "imgChoose", "imgChoose2", "imgChoose3", "optDirect",
                                          "lblObraz",  "lblAzbIst",  "cmdAzbIst",  "cmdCheck"};
    return int(std::find(std::begin(Order), std::end(Order), name) - std::begin(Order));
}

Rect placeOf(Arrangement arrangement, std::string_view name)
{
    for (const Place& place : tableOf(arrangement).places)
        if (place.name == name)
            return {place.left, place.top, place.width, place.height};
    return {};
}

Rect letterPlace(Arrangement arrangement, int index)
{
    const Table& table = tableOf(arrangement);
    const int row = index / GridSide, column = index % GridSide;
    return {table.gridLeft + CellPitch * column, table.gridTop + CellPitch * row, CellSize,
            CellSize};
}

Rect nameOrigin(Arrangement arrangement)
{
    const Table& table = tableOf(arrangement);
    return {table.nameLeft, table.nameTop, 0, 0};
}

double pictureScale(Arrangement arrangement)
{
    return tableOf(arrangement).pictureScale;
}

Size windowSize(Arrangement arrangement)
{
    const Rect window = placeOf(arrangement, "frmBukv");
    return {toPixels(window.width), toPixels(window.height)};
}

PageFit fitToPage(double width, double height)
{
    if (width <= 0 || height <= 0)
        return {Arrangement::Desktop, 1.0};
    const Size desktop = windowSize(Arrangement::Desktop);
    const bool upright = height > width && width < desktop.width;
    const Arrangement arrangement = upright ? Arrangement::Portrait : Arrangement::Desktop;
    const Size size = windowSize(arrangement);
    const double fits = std::min(width / size.width, height / size.height);
    // The desktop's window is never drawn larger than its own size; the portrait one grows to
    // fill a tall page, as on a tablet held upright.
    return {arrangement, upright ? fits : std::min(1.0, fits)};
}

std::u16string nameText(int index)
{
    const Letter& letter = Letters.at(std::size_t(index));
    std::u16string text(letter.glyph);
    text += u" – ";
    text += letter.name;
    text += u" (";
    text += letter.sound;
    text += u')';
    return text;
}

} // namespace znakovit
