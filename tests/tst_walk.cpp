// SPDX-License-Identifier: GPL-3.0-or-later
// The random walk on the desktop: the stand-in walk (znakovit_walk --follow) draws each input,
// this test makes it with real Qt events on the shown window (the mouse, the keys on the
// control with the focus, fingers on the touch screen, the real modal box), and after every
// step what the window shows must be what the stand-in shows. ZNAKOVIT_WALK_STEPS and
// ZNAKOVIT_WALK_SEED set the length and the seed.
#include "logic/capital.h"
#include "logic/frmbukv.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

class tst_Walk : public QObject
{
    Q_OBJECT

private slots:
    void walk();

private:
    const std::unique_ptr<QPointingDevice> touchScreen{QTest::createTouchDevice()};
};

namespace {

// The meanings as a set, as the stand-in walk writes them.
QString itemsOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList items = text.split(QStringLiteral("; "));
    for (QString& item : items)
        if (!item.isEmpty())
            item[0] = QChar(znakovit::toCapital(item[0].unicode()));
    items.sort();
    return items.join(QLatin1Char('|'));
}

QString idOf(const QWidget* widget)
{
    if (!widget)
        return {};
    if (qobject_cast<const QMessageBox*>(widget->window()))
        return QStringLiteral("msgBoxOk");
    QString name = widget->objectName();
    return name.replace(QLatin1Char('('), QLatin1Char('-')).remove(QLatin1Char(')'));
}

// What the window shows, in the stand-in walk's words.
QJsonObject viewOf(const frmBukv& w)
{
    QJsonArray framed, shown;
    for (int i = 0; i < znakovit::LetterCount; ++i)
        if (w.imgBukv[std::size_t(i)]->borderStyle() == znakovit::Framed)
            framed.append(i);
    QList<const QWidget*> controls{w.imgChoose, w.imgChoose2, w.imgChoose3};
    for (const Image* name : w.imgWhat)
        controls << name;
    controls << w.lblAzbIst << w.cmdAzbIst << w.cmdCheck;
    int option = -1;
    for (int k = 0; k < 3; ++k) {
        controls << w.optDirect[std::size_t(k)];
        if (w.optDirect[std::size_t(k)]->isChecked())
            option = k;
    }
    for (const QWidget* control : controls)
        if (!control->isHidden())
            shown.append(idOf(control));
    const QColor colour = toQColor(w.lblObraz->foreColor());
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return {{"framed", framed},
            {"shown", shown},
            {"option", option},
            {"checkEnabled", w.cmdCheck->isEnabled()},
            {"number", w.lblNum->text()},
            {"meanings", itemsOf(w.lblObraz->text())},
            {"colour", colour.name()},
            {"truth", w.lblAzbIst->text()},
            {"caption", QString(w.cmdAzbIst->text()).remove(QLatin1Char('&'))},
            {"tip", w.cmdAzbIst->toolTip()},
            {"box", box ? QJsonValue(box->text()) : QJsonValue()},
            {"focus", idOf(QApplication::focusWidget())}};
}

int fromEnvironment(const char* name, int otherwise)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

} // namespace

void tst_Walk::walk()
{
    const int steps = fromEnvironment("ZNAKOVIT_WALK_STEPS", 20000);
    const int seed = fromEnvironment("ZNAKOVIT_WALK_SEED", 11);
    QProcess oracle;
    oracle.start(QStringLiteral(ZNAKOVIT_WALK),
                 {QStringLiteral("--follow"), QStringLiteral("--fingers"), QStringLiteral("--seed"),
                  QString::number(seed)});
    QVERIFY2(oracle.waitForStarted(), qPrintable(oracle.errorString()));
    QString fault;
    const auto answer = [&]() -> QJsonObject {
        while (!oracle.canReadLine())
            if (!oracle.waitForReadyRead(10000)) {
                fault = QStringLiteral("the stand-in walk did not answer");
                return {};
            }
        return QJsonDocument::fromJson(oracle.readLine()).object();
    };
    const auto ask = [&](const QString& line) {
        oracle.write((line + QLatin1Char('\n')).toUtf8());
        return answer();
    };

    frmBukv w; // the real random numbers and the real modal box
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QJsonObject start = answer();
    QCOMPARE(viewOf(w), start);

    const auto centre = [&](int letter) {
        return w.imgBukv[std::size_t(letter)]->geometry().center();
    };
    const auto keyTarget = [&]() -> QWidget* {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : QApplication::activeWindow();
    };
    int nudge = 4;
    bool thumbDown = false;
    // Makes one input as the learner would; an answer's box holds it until a later step
    // closes the box.
    const auto perform = [&](const QJsonObject& step) {
        const QString kind = step[QLatin1String("do")].toString();
        const QString what = step[QLatin1String("what")].toString();
        QList<int> letters;
        for (const QJsonValue& letter : step[QLatin1String("letters")].toArray())
            letters << letter.toInt();
        // The mouse goes through the window, as the system's does: to what lies at the point,
        // and to nothing while the box is up.
        // A mouse step never lands where the last one did, so that the pointer moves.
        QWindow* window = w.windowHandle();
        if (kind == QLatin1String("hover") || kind == QLatin1String("click")) {
            nudge = -nudge;
            const QPoint at = centre(letters[0]) + QPoint(nudge, nudge);
            QTest::mouseMove(window, at);
            if (kind == QLatin1String("click"))
                QTest::mouseClick(window, Qt::LeftButton, {}, at);
        } else if (kind == QLatin1String("press")) {
            auto* control = w.findChild<QWidget*>(
                QString(what).replace(QLatin1Char('-'), QLatin1Char('(')) +
                (what.contains(QLatin1Char('-')) ? QStringLiteral(")") : QString()));
            const QPoint at = control->geometry().center();
            QTest::mouseMove(window, at);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        } else if (kind == QLatin1String("alt")) {
            const QChar key = what.at(0);
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(key.toUpper().unicode()),
                                QString(key), Qt::AltModifier);
        } else if (kind == QLatin1String("key")) {
            static const QHash<QString, Qt::Key> keys{
                {QStringLiteral("Tab"), Qt::Key_Tab},
                {QStringLiteral("Shift+Tab"), Qt::Key_Backtab},
                {QStringLiteral("Space"), Qt::Key_Space},
                {QStringLiteral("Enter"), Qt::Key_Return},
                {QStringLiteral("Escape"), Qt::Key_Escape},
                {QStringLiteral("ArrowLeft"), Qt::Key_Left},
                {QStringLiteral("ArrowRight"), Qt::Key_Right},
                {QStringLiteral("ArrowUp"), Qt::Key_Up},
                {QStringLiteral("ArrowDown"), Qt::Key_Down},
                {QStringLiteral("Home"), Qt::Key_Home},
                {QStringLiteral("End"), Qt::Key_End}};
            const Qt::Key key = keys.value(what);
            QTest::keyClick(keyTarget(), key,
                            key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (kind == QLatin1String("ok")) {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) {
                QWidget* ok = box->button(QMessageBox::Ok);
                const QPoint at = ok->mapTo(box, ok->rect().center());
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, at);
            }
        } else if (kind == QLatin1String("tap")) {
            // Finger 1 taps, beside the thumb (finger 0) where one rests.
            const auto fingers = [&] {
                QTest::QTouchEventWidgetSequence sequence =
                    QTest::touchEvent(&w, touchScreen.get());
                if (thumbDown)
                    sequence.stationary(0);
                return sequence;
            };
            fingers().press(1, centre(letters[0]), &w);
            fingers().release(1, centre(letters[0]), &w);
        } else if (kind == QLatin1String("drag")) {
            QTest::touchEvent(&w, touchScreen.get()).press(0, centre(letters[0]), &w);
            for (int k = 1; k < letters.size(); ++k)
                QTest::touchEvent(&w, touchScreen.get()).move(0, centre(letters[k]), &w);
            QTest::touchEvent(&w, touchScreen.get()).release(0, centre(letters.last()), &w);
        } else if (kind == QLatin1String("thumbdown")) {
            QTest::touchEvent(&w, touchScreen.get()).press(0, centre(letters[0]), &w);
            thumbDown = true;
        } else if (kind == QLatin1String("thumbup")) {
            thumbDown = false;
            QTest::touchEvent(&w, touchScreen.get()).release(0, centre(letters[0]), &w);
        }
    };

    // Each step runs from the event loop, its successor asked for before it is made: where the
    // step opens the box, which waits inside the click that opened it, the next steps are made
    // from the box's own loop, as the learner's are. Events an input itself processes are no
    // step of their own.
    QEventLoop done;
    QObject steps_; // ends every step still asked for when the walk ends
    int step = 0, performing = 0;
    bool finished = false;
    QJsonObject made;
    std::function<void()> tick = [&] {
        if (finished)
            return;
        if (performing > 0 && !QApplication::activeModalWidget()) {
            QTimer::singleShot(0, &steps_, tick);
            return;
        }
        if (!made.isEmpty()) {
            const QJsonObject expected = ask(QStringLiteral("did ") + w.lblObraz->text());
            // The window manager's part: a box up takes the activation, a closed one hands it back.
            if (QWidget* box = QApplication::activeModalWidget();
                box && !QTest::qWaitFor([box] {
                    return QApplication::focusWidget() &&
                           QApplication::focusWidget()->window() == box;
                }))
                fault = QStringLiteral("the box did not take the focus");
            if (!QApplication::activeModalWidget() && QApplication::activeWindow() != &w) {
                QApplication::setActiveWindow(&w);
                if (!QTest::qWaitForWindowActive(&w))
                    fault = QStringLiteral("the window did not become active again");
            }
            const QJsonObject seen = viewOf(w);
            const auto text = [](const QJsonValue& value) {
                return QString::fromUtf8(
                    QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
            };
            for (auto field = expected.begin(); fault.isEmpty() && field != expected.end(); ++field)
                if (seen.value(field.key()) != field.value())
                    fault =
                        QStringLiteral("seed %1, step %2 %3: %4 is %5, the stand-in's %6")
                            .arg(seed)
                            .arg(step)
                            .arg(QString::fromUtf8(
                                     QJsonDocument(made).toJson(QJsonDocument::Compact)),
                                 field.key(), text(seen.value(field.key())), text(field.value()));
            if (!fault.isEmpty())
                fault +=
                    QStringLiteral("\n  the window:   %1\n  the stand-in: %2")
                        .arg(QString::fromUtf8(QJsonDocument(seen).toJson(QJsonDocument::Compact)),
                             QString::fromUtf8(
                                 QJsonDocument(expected).toJson(QJsonDocument::Compact)));
            made = {};
        }
        if (step == steps || !fault.isEmpty()) {
            finished = true;
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
            done.quit();
            return;
        }
        made = ask(QStringLiteral("next"));
        ++step;
        QTimer::singleShot(0, &steps_, tick);
        ++performing;
        perform(made);
        --performing;
    };
    QTimer::singleShot(0, &steps_, tick);
    done.exec();
    oracle.closeWriteChannel();
    QVERIFY(oracle.waitForFinished(10000));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    qInfo("seed %d: %d steps, the window as the stand-in at every one", seed, steps);
}

QTEST_MAIN(tst_Walk)
#include "tst_walk.moc"
