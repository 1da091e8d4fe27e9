// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessiblemirror.h"
#include "app/edition.h"
#include "logic/frmbukv.h"
#include "window/arrangement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
// The scale of a screen, which the page's size sets here, and the screen's own size in CSS
// pixels: Qt's private API, of the Qt this edition is built with.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qplatformwindow.h>

#include <emscripten/val.h>

#include <algorithm>
#include <string>
#include <utility>

// The page fitting below leans on how Qt 6.4 for WebAssembly works inside, which another Qt
// may change. On an upgrade, read again and re-check in the browser (.ci/web):
//  - QHighDpiScaling::setScreenFactor() (src/gui/kernel/qhighdpiscaling.cpp), private: it
//    sets the scale of a screen and works the screen's logical size out again, and it tells
//    no window, so PageFitting moves every window itself;
//  - QWasmScreen (src/plugins/platforms/wasm/qwasmscreen.cpp): its geometry is the canvas's
//    CSS size, its devicePixelRatio() reads window.devicePixelRatio (which the page raises to
//    window.znakovitLeastPixelRatio), and updateQScreenAndCanvasRenderSize(), reached through
//    Module.qtResizeAllScreens() (qwasmintegration.cpp), sizes the canvas's pixels by it;
//  - QWasmWindow::setGeometry() (qwasmwindow.cpp) takes CSS pixels and reports the change
//    to Qt, and frameMargins() gives the frame Qt draws round a box, in CSS pixels;
//  - for the screen readers' mirror (app/accessiblemirror.cpp): the platform's accessibility
//    is QPlatformIntegration's plain default, off until setActive(true) (a Qt whose browser
//    platform brings a bridge of its own would report to it, and the mirror would double it).
static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "The browser edition's page fitting and screen readers' mirror were written for Qt "
              "6.4: see the comment above");

namespace {

// Tells the page, by the event "znakovit-painted", once the window has first been drawn:
// the page then takes its loading note away, and the benchmark reads the moment.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            using emscripten::val;
            val::global("window").call<bool>("dispatchEvent",
                                             val::global("Event").new_(val("znakovit-painted")));
            deleteLater();
        }
        return false;
    }
};

// Fits the window to the page's canvas, whose size the page sets: the arrangement that suits
// the canvas's shape, drawn at the scale at which it fills the canvas, sharp at the device's
// density. Again whenever the canvas changes size, as when the device turns or the browser's
// bars come and go; and every other top-level window (the message box) with it, centred over
// the window at the new scale and wholly on the canvas. Each time, and whenever such a window
// opens, moves or closes, the page is told where the controls stand, in CSS pixels from the
// canvas's corner, by window.znakovitLayout and the event "znakovit-arranged".
class PageFitting : public QObject
{
public:
    explicit PageFitting(frmBukv* window) : QObject(window), window_(window)
    {
        connect(window_->screen(), &QScreen::geometryChanged, this, &PageFitting::fit);
        window_->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // A box belongs to the window: the page hears of it as it opens.
            if (QObject* child = static_cast<QChildEvent*>(event)->child();
                watched == window_ && child->isWidgetType())
                child->installEventFilter(this);
            break;
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            if (watched == window_ || static_cast<QWidget*>(watched)->isWindow())
                tellThePageSoon();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit()
    {
        if (fitting_)
            return;
        const QScopedValueRollback busy(fitting_, true);
        QScreen* screen = window_->screen();
        const QPlatformScreen* canvas = screen->handle();
        const PageFit fit = fitToPage(canvas->geometry().size());
        scale_ = fit.scale;
        using emscripten::val;
        // Qt draws widgets whole only at one device pixel per window pixel or more. Where the
        // window is scaled further down, the canvas is given more pixels than the screen has,
        // and the browser smooths it down to the screen.
        val::global("window").set("znakovitLeastPixelRatio", 1.0 / scale_);
        // Set even when it stays: the canvas's new size may have reached the screen at the
        // scale before, and this works the screen's size out again at the scale now.
        QHighDpiScaling::setScreenFactor(screen, scale_);
        val::module_property("qtResizeAllScreens")(val::null());
        window_->arrange(fit.arrangement);
        // The window fills the canvas at the new scale; set in CSS pixels, which keeps it full
        // screen (a widget's own setGeometry() would end that).
        if (QWindow* handle = window_->windowHandle();
            handle && handle->handle() && window_->isFullScreen())
            handle->handle()->setGeometry(canvas->geometry());
        window_->update();
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other != window_ && other->isVisible())
                placeOver(other, canvas->geometry());
        tellThePageSoon();
    }

    // A box, at its size in window pixels at the scale now, centred over the canvas that the
    // window fills, its frame wholly on it where it fits, else from its top-left corner.
    // Tooltips and menus belong where the finger was, and close.
    void placeOver(QWidget* other, const QRect& area) const
    {
        if (other->windowType() == Qt::ToolTip || other->windowType() == Qt::Popup) {
            QToolTip::hideText();
            other->hide();
            return;
        }
        QPlatformWindow* native = other->windowHandle() ? other->windowHandle()->handle() : nullptr;
        if (!native)
            return;
        const QMargins frame = native->frameMargins();
        const QSize size = (QSizeF(other->size()) * scale_).toSize();
        QRect outer(QPoint(), size.grownBy(frame));
        outer.moveCenter(area.center());
        outer.moveTo(
            std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())),
            std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
        native->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size));
        other->update();
    }

    void tellThePageSoon()
    {
        if (!std::exchange(telling_, true))
            QTimer::singleShot(0, this, &PageFitting::tellThePage);
    }

    // In CSS pixels from the canvas's corner.
    emscripten::val place(QRectF rect) const
    {
        emscripten::val place = emscripten::val::array();
        for (qreal value : {rect.x(), rect.y(), rect.width(), rect.height()})
            place.call<void>("push", value);
        return place;
    }

    void tellThePage()
    {
        telling_ = false;
        using emscripten::val;
        const QPoint origin =
            window_->geometry().topLeft() - window_->screen()->geometry().topLeft();
        val controls = val::object();
        for (const QWidget* control : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == window_->lstMix || control == window_->lstMix2 ||
                control->objectName().isEmpty() || control->isWindow())
                continue;
            const QRectF rect(QRectF(control->geometry()).translated(origin));
            controls.set(control->objectName().toStdString(),
                         place(QRectF(rect.topLeft() * scale_, rect.size() * scale_)));
        }
        // The other windows on show, each with its frame and its buttons by their captions.
        // From where they stand on the canvas, which a change of scale moves at once.
        val windows = val::array();
        const QRect canvas = window_->screen()->handle()->geometry();
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            const QPlatformWindow* native =
                other->windowHandle() ? other->windowHandle()->handle() : nullptr;
            if (other == window_ || !other->isVisible() || !native)
                continue;
            const QPointF client = native->geometry().topLeft() - canvas.topLeft();
            val buttons = val::object();
            for (const QAbstractButton* button : other->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                const QPointF at = client + QPointF(button->mapTo(other, QPoint())) * scale_;
                buttons.set(button->text().remove(QLatin1Char('&')).toStdString(),
                            place(QRectF(at, QSizeF(button->size()) * scale_)));
            }
            val shown = val::object();
            shown.set("title", other->windowTitle().toStdString());
            shown.set("frame", place(QRectF(native->geometry().marginsAdded(native->frameMargins()))
                                         .translated(-QPointF(canvas.topLeft()))));
            shown.set("buttons", buttons);
            windows.call<void>("push", shown);
        }
        val layout = val::object();
        const bool portrait = window_->arrangement() == Arrangement::Portrait;
        layout.set("arrangement", portrait ? "portrait" : "landscape");
        layout.set("scale", scale_);
        layout.set("controls", controls);
        layout.set("windows", windows);
        val page = val::global("window");
        page.set("znakovitLayout", layout);
        page.call<bool>("dispatchEvent", val::global("Event").new_(val("znakovit-arranged")));
    }

    frmBukv* window_;
    qreal scale_ = 1.0;
    bool fitting_ = false;
    bool telling_ = false;
};

} // namespace

bool prepareEdition()
{
    // The moment the program starts, for the web benchmark's account of the start.
    emscripten::val::global("performance").call<void>("mark", std::string("znakovit-main"));
    return true;
}

// A browser lends the page none of its fonts: the twins of Arial and Times New Roman come
// compiled in, and stand for every face the window or Qt asks for.
void prepareWindow()
{
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"));
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), serif);
    QFont::insertSubstitution(QApplication::font().family(), sans);
}

// The page sizes the canvas and gives it its title: the window fills the canvas, without a
// title bar of Qt's drawing.
void showWindow(frmBukv& window)
{
    window.installEventFilter(new FirstPaint(&window));
    new PageFitting(&window);
    mirrorAccessibleTree(window);
    window.showFullScreen();
}
