// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/frmbukv.h"
#include "window/placement.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>

#include <memory>

namespace {
// The title bar's own icon and buttons beside the title, in pixels.
constexpr int TitleBarRoom = 160;

void showMsgBox(QWidget* owner, const QString& text, const std::function<void()>& then)
{
    // The learner sees the window as it stands when the box opens, not a frame behind.
    if (owner)
        owner->repaint();
    auto* box = new QMessageBox(QMessageBox::NoIcon, toQString(frmBukv::Caption), text,
                                QMessageBox::Ok, owner);
    box->setWindowModality(Qt::ApplicationModal);
    // A box sized to "Правильно" alone would cut its title short; keep the title whole,
    // with room for the title bar's icon and buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int width =
            box->fontMetrics().horizontalAdvance(toQString(frmBukv::Caption)) + TitleBarRoom;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Centred over the window, its frame over the window's frame.
    if (owner)
        placeBox(box, owner);
    const std::unique_ptr<QMessageBox> owned(box);
    box->exec();
    if (then)
        then();
}
} // namespace

Services Services::platform()
{
    auto source = std::make_shared<RandomSource>();
    Services services;
    services.Randomize = [source] { source->seedFromClock(); };
    services.Rnd = [source] { return source->next(); };
    services.MsgBox = [](std::u16string_view text) {
        showMsgBox(QApplication::activeWindow(), toQString(text), {});
    };
    services.MsgBoxThen = [](frmBukv* owner, std::u16string_view text, std::function<void()> then) {
        showMsgBox(owner, toQString(text), then);
    };
    return services;
}
