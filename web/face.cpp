// SPDX-License-Identifier: GPL-3.0-or-later
// The page's face: the operations on the page's elements, the controls made from the layout,
// the box, and the entry points through which the page's events reach the handlers.
#include "logic/frmbukv.h"
#include "web/elementid.h"

#include <emscripten.h>

#include <memory>
#include <utility>

using namespace znakovit;

// The page's side lives in znakovit.js (ZnakovitPage); these hand it the operations.
// clang-format off
EM_JS(int, page_bind, (const char* id), { return ZnakovitPage.bind(UTF8ToString(id)); });
EM_JS(void, page_show, (int handle, bool shown), { ZnakovitPage.show(handle, shown); });
EM_JS(void, page_frame, (int handle, bool framed), { ZnakovitPage.frame(handle, framed); });
EM_JS(void, page_text, (int handle, const char16_t* text, int length),
      { ZnakovitPage.text(handle, ZnakovitPage.utf16(HEAPU8, text, length)); });
EM_JS(void, page_caption, (int handle, const char16_t* text, int length),
      { ZnakovitPage.caption(handle, ZnakovitPage.utf16(HEAPU8, text, length)); });
EM_JS(void, page_title, (int handle, const char16_t* text, int length),
      { ZnakovitPage.title(handle, ZnakovitPage.utf16(HEAPU8, text, length)); });
EM_JS(void, page_colour, (int handle, int r, int g, int b), { ZnakovitPage.colour(handle, r, g, b); });
EM_JS(void, page_enable, (int handle, bool enabled), { ZnakovitPage.enable(handle, enabled); });
EM_JS(bool, page_checked, (int handle), { return ZnakovitPage.checked(handle); });
EM_JS(void, page_check, (int handle, bool checked), { ZnakovitPage.check(handle, checked); });
EM_JS(void, page_focus, (int handle), { ZnakovitPage.focus(handle); });
EM_JS(void, page_box, (const char16_t* text, int length),
      { ZnakovitPage.showBox(ZnakovitPage.utf16(HEAPU8, text, length)); });
// clang-format on

namespace {

// The window, made once the page's module is ready; what follows the box while it is up.
frmBukv* window = nullptr;
std::function<void()> afterBox;

} // namespace

Element::Element(const std::string& id) : handle_(page_bind(id.c_str())) {}

Image::Image(const std::string& id, std::u16string toolTip, bool shown)
    : Element(id), toolTip_(std::move(toolTip)), visible_(shown)
{}

void Image::setVisible(bool shown)
{
    visible_ = shown;
    page_show(handle_, shown);
}

void Image::setBorderStyle(int style)
{
    border_ = style;
    page_frame(handle_, style == Framed);
}

void Label::setText(std::u16string_view text)
{
    page_text(handle_, text.data(), int(text.size()));
}

void Label::setForeColor(std::uint32_t bgr)
{
    page_colour(handle_, int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void Label::setVisible(bool shown)
{
    page_show(handle_, shown);
}

void CommandButton::setText(std::u16string_view caption)
{
    page_caption(handle_, caption.data(), int(caption.size()));
}

void CommandButton::setToolTip(std::u16string_view text)
{
    page_title(handle_, text.data(), int(text.size()));
}

void CommandButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    page_enable(handle_, enabled);
}

void CommandButton::setVisible(bool shown)
{
    shown_ = shown;
    page_show(handle_, shown);
}

void OptionButton::setVisible(bool shown)
{
    shown_ = shown;
    page_show(handle_, shown);
}

void OptionButton::setChecked(bool checked)
{
    page_check(handle_, checked);
}

bool OptionButton::isChecked() const
{
    return page_checked(handle_);
}

// The page already shows every control as it is at start: each is bound to its element.
void frmBukv::createControls()
{
    forEachControl([this](const Control& control, int i) {
        const std::string id = elementId(control.name, i);
        switch (control.kind) {
        case Kind::Image:
            adopt(control.name, i,
                  &images_.emplace_back(
                      id, control.name == "imgBukv" ? toolTipText(i) : std::u16string(),
                      control.shown));
            break;
        case Kind::Label:
            adopt(control.name, i, &labels_.emplace_back(id));
            break;
        case Kind::ListBox:
            adopt(control.name, i, &lists_.emplace_back());
            break;
        case Kind::CommandButton:
            adopt(control.name, i, &buttons_.emplace_back(id, control.shown));
            break;
        case Kind::OptionButton:
            adopt(control.name, i, &options_.emplace_back(id, control.shown));
            break;
        case Kind::Shape:
            adopt(control.name, i, &shape_);
            break;
        }
    });
}

Services Services::platform()
{
    auto source = std::make_shared<RandomSource>();
    Services services;
    services.Randomize = [source] { source->seedFromClock(); };
    services.Rnd = [source] { return source->next(); };
    // A tab cannot wait for the box: it opens, the call returns, and what follows the box
    // runs when the learner closes it (page_boxClosed).
    services.MsgBoxThen = [](frmBukv*, std::u16string_view text, std::function<void()> then) {
        afterBox = std::move(then);
        page_box(text.data(), int(text.size()));
    };
    return services;
}

void frmBukv::showFocus()
{
    switch (focus_.stop) {
    case Stop::AzbIst:
        page_focus(cmdAzbIst->handle());
        break;
    case Stop::Check:
        page_focus(cmdCheck->handle());
        break;
    case Stop::Options:
        page_focus(optDirect[std::size_t(focus_.index)]->handle());
        break;
    case Stop::Grid:
        page_focus(imgBukv[std::size_t(focus_.index)]->handle());
        break;
    case Stop::Box:
        break;
    }
}

// The page's inputs, each as the form names it (znakovit.js keeps the same numbers).
static_assert(int(Press::Hover) == 0 && int(Press::Tap) == 2 && int(Press::AccessKey) == 6 &&
              int(Press::End) == 16 && int(Press::Focus) == 17 && int(Press::BoxClosed) == 18);

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_start()
{
    static frmBukv form;
    window = &form;
    window->showFocus();
}

EMSCRIPTEN_KEEPALIVE int page_input(int press, int index, int key)
{
    if (!window || press < 0 || press >= int(Press::BoxClosed))
        return 0;
    return window->take({Press(press), index, char16_t(key)});
}

EMSCRIPTEN_KEEPALIVE void page_refocus()
{
    if (window)
        window->showFocus();
}

EMSCRIPTEN_KEEPALIVE void page_boxClosed()
{
    if (afterBox)
        std::exchange(afterBox, nullptr)();
}

} // extern "C"
