// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessiblemirror.h"

#include "logic/frmbukv.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>
// Switching Qt's accessibility on where the platform has no bridge of its own: Qt's private
// API, of the Qt this edition is built with (see the Qt version check in app/browser.cpp).
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>
#include <utility>

namespace {

using emscripten::val;

// Owns the page's copy of the window's accessible tree. The tree is the one the desktop's AT-SPI
// bridge reads (window/accessibility.cpp): the window's children as its interface lists them,
// with their roles, names, descriptions and states, and the box while one is up. From the
// window's first paint on, and whenever Qt reports a change of any of them, the page is given
// the whole tree again, once the event at hand is done, by window.znakovitMirror and the event
// "znakovit-mirrored"; the page keeps an element for each control, placed where
// window.znakovitLayout says the control stands. A press on such an element comes back through
// window.znakovitPress(key) and runs the control's own accessible action, which acts only where
// the mouse could (canAct): never on a hidden or disabled control, nor on the window while the
// box is up.
class AccessibleMirror : public QObject
{
public:
    // Begins once the window is first drawn, which it does not delay.
    explicit AccessibleMirror(frmBukv* window) : QObject(window), window_(window)
    {
        window_->installEventFilter(this);
    }

    ~AccessibleMirror() override
    {
        if (instance_ == this) {
            QAccessible::installUpdateHandler(nullptr);
            instance_ = nullptr;
        }
    }

    static void press(const std::string& key)
    {
        if (instance_)
            instance_->pressControl(QString::fromStdString(key));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !instance_) {
            window_->removeEventFilter(this);
            instance_ = this;
            // Qt reports changes only while accessibility is on, which a platform switches on
            // as a screen reader connects; the browser's platform has no bridge that would.
            if (QPlatformAccessibility* platform =
                    QGuiApplicationPrivate::platformIntegration()->accessibility())
                platform->setActive(true);
            QAccessible::installUpdateHandler(&AccessibleMirror::updated);
            val::global("window").set("znakovitPress", val::module_property("znakovitPress"));
            publishSoon();
        }
        return false;
    }

private:
    static void updated(QAccessibleEvent*)
    {
        if (instance_)
            instance_->publishSoon();
    }

    void publishSoon()
    {
        if (!std::exchange(publishing_, true))
            QTimer::singleShot(0, this, &AccessibleMirror::publish);
    }

    // What kind of element stands for a control in the page.
    static const char* kindOf(QAccessibleInterface* control)
    {
        switch (control->role()) {
        case QAccessible::Graphic:
            return control->state().selectable ? "letter" : "image";
        case QAccessible::StaticText:
            return "text";
        case QAccessible::Button:
            return "button";
        case QAccessible::RadioButton:
            return "radio";
        default:
            return "";
        }
    }

    static std::string text(QAccessibleInterface* control, QAccessible::Text which)
    {
        return control->text(which).toStdString();
    }

    void publish()
    {
        publishing_ = false;
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_);
        val controls = val::array();
        for (int i = 0; root && i < root->childCount(); ++i) {
            QAccessibleInterface* control = root->child(i);
            const char* kind = control && control->object() ? kindOf(control) : "";
            if (!*kind)
                continue;
            const QAccessible::State state = control->state();
            val node = val::object();
            node.set("key", control->object()->objectName().toStdString());
            node.set("kind", kind);
            node.set("name", text(control, QAccessible::Name));
            node.set("description", text(control, QAccessible::Description));
            node.set("shortcut", text(control, QAccessible::Accelerator));
            node.set("hidden", bool(state.invisible));
            node.set("disabled", bool(state.disabled));
            node.set("selected", bool(state.selected));
            node.set("checked", bool(state.checked));
            controls.call<void>("push", node);
        }
        val tree = val::object();
        tree.set("controls", controls);
        tree.set("box", box());
        val page = val::global("window");
        page.set("znakovitMirror", tree);
        page.call<bool>("dispatchEvent", val::global("Event").new_(val("znakovit-mirrored")));
    }

    // The box on show, if any: its title, its text and its buttons by their captions.
    static QWidget* shownBox()
    {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() ? modal : nullptr;
    }

    static val box()
    {
        QWidget* box = shownBox();
        QAccessibleInterface* shown = box ? QAccessible::queryAccessibleInterface(box) : nullptr;
        if (!shown)
            return val::null();
        val buttons = val::array();
        for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isVisible())
                buttons.call<void>("push", QString(button->text()).remove(u'&').toStdString());
        val described = val::object();
        described.set("title", box->windowTitle().toStdString());
        described.set("text", text(shown, QAccessible::Value));
        described.set("buttons", buttons);
        return described;
    }

    // A control of the window by its name, or a button of the box by "box:" and its caption:
    // its first action, as a screen reader's press runs it on the desktop.
    void pressControl(const QString& key)
    {
        QAccessibleInterface* control = nullptr;
        if (key.startsWith(u"box:")) {
            if (QWidget* box = shownBox())
                for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
                    if (button->isVisible() && QString(button->text()).remove(u'&') == key.mid(4))
                        control = QAccessible::queryAccessibleInterface(button);
        } else if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window_)) {
            for (int i = 0; !control && i < root->childCount(); ++i)
                if (QAccessibleInterface* child = root->child(i);
                    child && child->object() && child->object()->objectName() == key)
                    control = child;
        }
        QAccessibleActionInterface* actions = control ? control->actionInterface() : nullptr;
        if (actions && !actions->actionNames().isEmpty())
            actions->doAction(actions->actionNames().constFirst());
    }

    frmBukv* window_;
    bool publishing_ = false;
    static inline AccessibleMirror* instance_ = nullptr;
};

} // namespace

EMSCRIPTEN_BINDINGS(znakovit_mirror)
{
    emscripten::function("znakovitPress", &AccessibleMirror::press);
}

void mirrorAccessibleTree(frmBukv& window)
{
    new AccessibleMirror(&window);
}
