// SPDX-License-Identifier: GPL-3.0-or-later
// The meaning shuffle: cutting, drawing, raising the first item, joining.
#include "testsupport.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace testsupport;

namespace {

// The largest float below 1, the top end of the u values the rows feed to the draw.
const float LargestBelowOne = std::nextafter(1.0f, 0.0f);

// Left in the script after each row's own draws: it must still be there afterwards, so a
// call that draws one number too many fails as surely as one that draws too few.
constexpr float Sentinel = 0.25f;

} // namespace

// Drives frmBukv::Mix through the Rig: rig.script queues the draws Mix consumes, rig.drawn counts
// those it took, and rig.draws holds those left.
class tst_Mix : public QObject
{
    Q_OBJECT

private slots:
    void cutDrawJoin_data();
    void cutDrawJoin();
    void firstDraw_data();
    void firstDraw();
    void capitalKeptInEveryPlace_data();
    void capitalKeptInEveryPlace();
    void workOnWhatTheListsHold();
    void everyStoredString_data();
    void everyStoredString();
    void ordersEquallyLikely_data();
    void ordersEquallyLikely();
    void textsCrossTheFaceWhole();
};

void tst_Mix::cutDrawJoin_data()
{
    // Each row gives the text, the draws in order, the items as cut into lstMix, the order placed
    // in lstMix2 with the first raised to a capital, and the joined result.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<QStringList>("cut");
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QString>("result");

    const QString letter0 = toQString(znakovit::meanings(0));
    const QString letter45 = toQString(znakovit::meanings(45));
    const QString soul = QStringLiteral("душа и все, что к ней относится, душевные структуры");
    const QString immortal = QStringLiteral("Бессмертное начало в человеке");

    // Without a ';' nothing is cut, no draw is made and the result is empty.
    QTest::newRow("empty string") << QString() << QList<float>{} << QStringList{} << QStringList{}
                                  << QString();
    QTest::newRow("no separator") << QStringLiteral("один два") << QList<float>{} << QStringList{}
                                  << QStringList{} << QString();
    // One item with u = 0.7: int(1 × 0.7) + 1 = 1, so it is placed and capitalised.
    QTest::newRow("one item") << QStringLiteral("один;") << QList<float>{0.7f}
                              << QStringList{"один"} << QStringList{"Один"}
                              << QStringLiteral("Один");
    QTest::newRow("letter 0, я drawn first")
        << letter0 << drawsFor({9, 1, 2, 3, 4, 5, 6, 7, 8}, 9) << itemsOf(letter0)
        << QStringList{"Я",      "Бог, живущий и созидающий на Земле",
                       "начало", "изначалье",
                       "исток",  "един",
                       "единый", "единственное",
                       "человек"}
        << QStringLiteral("Я; Бог, живущий и созидающий на Земле; начало; изначалье; исток; "
                          "един; единый; единственное; человек");
    QTest::newRow("letter 45, stored order")
        << letter45 << drawsFor({1, 2}, 2) << QStringList{soul, immortal}
        << QStringList{capitalised(soul), immortal}
        << QStringLiteral("Душа и все, что к ней относится, душевные структуры; "
                          "Бессмертное начало в человеке");
    QTest::newRow("letter 45, reversed")
        << letter45 << drawsFor({2, 1}, 2) << QStringList{soul, immortal}
        << QStringList{immortal, soul}
        << QStringLiteral("Бессмертное начало в человеке; "
                          "душа и все, что к ней относится, душевные структуры");
    QTest::newRow("ё raised to Ё")
        << QStringLiteral("ёлка; ель;") << drawsFor({1, 2}, 2) << QStringList{"ёлка", "ель"}
        << QStringList{"Ёлка", "ель"} << QStringLiteral("Ёлка; ель");
    QTest::newRow("a parenthesis has no capital")
        << QStringLiteral("(ель) ёлка;") << QList<float>{0.0f} << QStringList{"(ель) ёлка"}
        << QStringList{"(ель) ёлка"} << QStringLiteral("(ель) ёлка");
    // After "один;" with no blank, the next item loses its first character, so "два" becomes "ва".
    QTest::newRow("the letter after a bare ';' is lost")
        << QStringLiteral("один;два;") << drawsFor({1, 2}, 2) << QStringList{"один", "ва"}
        << QStringList{"Один", "ва"} << QStringLiteral("Один; ва");
    // Text after the last ';' is dropped, so one draw is enough.
    QTest::newRow("no closing ';' loses the last item")
        << QStringLiteral("один; два") << QList<float>{0.9f} << QStringList{"один"}
        << QStringList{"Один"} << QStringLiteral("Один");
    // One blank is eaten after each ';' and the second stays in the item; a leading blank takes no
    // capital.
    QTest::newRow("two blanks, that item drawn first")
        << QStringLiteral("один;  два;") << drawsFor({2, 1}, 2) << QStringList{"один", " два"}
        << QStringList{" два", "один"} << QStringLiteral(" два; один");
    QTest::newRow("two blanks, that item drawn second")
        << QStringLiteral("один;  два;") << drawsFor({1, 2}, 2) << QStringList{"один", " два"}
        << QStringList{"Один", " два"} << QStringLiteral("Один;  два");
    // Parentheses are not respected: the ';' inside them cuts.
    QTest::newRow("';' inside parentheses cuts")
        << QStringLiteral("один (два; три) четыре;") << drawsFor({2, 1}, 2)
        << QStringList{"один (два", "три) четыре"} << QStringList{"Три) четыре", "один (два"}
        << QStringLiteral("Три) четыре; один (два");
    // A shuffle that moved a hit on to the next item would place б second.
    QTest::newRow("a hit is drawn again, not moved on")
        << QStringLiteral("а; б; в;") << QList<float>{0.0f, 0.1f, 0.9f, 0.5f}
        << QStringList{"а", "б", "в"} << QStringList{"А", "в", "б"} << QStringLiteral("А; в; б");
    // Here 0.5, 0.4 and 0.6 all give 2 (б), the last two repeating; 0.0 gives а, 0.3 repeats it,
    // and 0.9 gives в. In the row above, 0.0 takes а, 0.1 repeats it, 0.9 takes в and 0.5 takes б.
    QTest::newRow("several hits in a row")
        << QStringLiteral("а; б; в;") << QList<float>{0.5f, 0.4f, 0.6f, 0.0f, 0.3f, 0.9f}
        << QStringList{"а", "б", "в"} << QStringList{"Б", "а", "в"} << QStringLiteral("Б; а; в");
    // u = 0 draws 1 and the largest u below 1 draws 3, each twice, before 0.5 draws 2.
    QTest::newRow("u = 0 and the largest u below 1")
        << QStringLiteral("а; б; в;")
        << QList<float>{0.0f, LargestBelowOne, 0.0f, LargestBelowOne, 0.5f}
        << QStringList{"а", "б", "в"} << QStringList{"А", "в", "б"} << QStringLiteral("А; в; б");
    // An empty item drawn first stays empty, so the join begins with "; ".
    QTest::newRow("empty item drawn first")
        << QStringLiteral("один; ;") << drawsFor({2, 1}, 2) << QStringList{"один", ""}
        << QStringList{"", "один"} << QStringLiteral("; один");
    // A leading ';' cuts an empty first item, and the lost first character then strikes "один".
    QTest::newRow("leading ';'") << QStringLiteral(";один;") << drawsFor({1, 2}, 2)
                                 << QStringList{"", "дин"} << QStringList{"", "дин"}
                                 << QStringLiteral("; дин");
    // A lone ';' cuts one empty item and joins to an empty result.
    QTest::newRow("a lone ';'") << QStringLiteral(";") << QList<float>{0.5f} << QStringList{""}
                                << QStringList{""} << QString();
}

void tst_Mix::cutDrawJoin()
{
    QFETCH(QString, input);
    QFETCH(QList<float>, draws);
    QFETCH(QStringList, cut);
    QFETCH(QStringList, placed);
    QFETCH(QString, result);

    Rig rig;
    // The sentinel goes after the row's draws; if Mix consumed it, rig.drawn would exceed the
    // row's count.
    rig.script(draws);
    rig.script({Sentinel});

    QCOMPARE(toQString(rig.w.Mix(toU16String(input))), result);
    QCOMPARE(texts(rig.w.lstMix), cut);
    QCOMPARE(texts(rig.w.lstMix2), placed);
    // rig.drawn must equal the row's own draws, no more and no fewer.
    QCOMPARE(rig.drawn, draws.size());
}

// The draw r = int(count × u) + 1 at its bounds, and with the product rounded in single
// precision: 12 × 0x1.d55554p-1 rounds up to 12 in float, while in double it stays below.
void tst_Mix::firstDraw_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<float>("u");
    QTest::addColumn<int>("first");

    const QString letter4 = toQString(znakovit::meanings(4));
    QTest::newRow("1 item, largest u below 1") << QStringLiteral("1;") << LargestBelowOne << 1;
    QTest::newRow("2 items, largest u below 1") << QStringLiteral("1; 2;") << LargestBelowOne << 2;
    QTest::newRow("12 items, u = 0") << letter4 << 0.0f << 1;
    QTest::newRow("12 items, largest u below 1") << letter4 << LargestBelowOne << 12;
    QTest::newRow("12 items, product rounded in float") << letter4 << 0x1.d55554p-1f << 12;
    QTest::newRow("12 items, just below that") << letter4 << 0x1.d55552p-1f << 11;
}

void tst_Mix::firstDraw()
{
    QFETCH(QString, input);
    QFETCH(float, u);
    QFETCH(int, first);

    // rest lists every position but the expected first, in order, for the draws that follow the
    // first one.
    const QStringList items = itemsOf(input);
    QList<int> rest;
    for (int r = 1; r <= items.size(); ++r)
        if (r != first)
            rest << r;
    Rig rig;
    rig.script({u});
    rig.script(drawsFor(rest, int(items.size())));

    rig.w.Mix(toU16String(input));
    // value(0) yields an empty string if nothing was placed, so the compare fails instead of
    // reading out of range.
    QCOMPARE(texts(rig.w.lstMix2).value(0), capitalised(items.value(first - 1)));
    QCOMPARE(rig.w.lstMix2->count(), items.size());
    // Nothing may be left of the script: the first draw and every follow-up draw were used.
    QVERIFY(rig.draws.empty());
}

// Божественное, item 2 of letter 1, begins with a capital wherever it is placed.
void tst_Mix::capitalKeptInEveryPlace_data()
{
    QTest::addColumn<int>("place");
    for (int place = 1; place <= 5; ++place)
        QTest::addRow("place %d", place) << place;
}

void tst_Mix::capitalKeptInEveryPlace()
{
    QFETCH(int, place);
    QList<int> order{1, 3, 4, 5};
    // Inserting 2 at place − 1 makes it the place-th drawn; for place 3 the order is 1, 3, 2, 4,
    // 5.
    order.insert(place - 1, 2);
    Rig rig;
    rig.script(drawsFor(order, 5));

    const QStringList shown =
        toQString(rig.w.Mix(znakovit::meanings(1))).split(QStringLiteral("; "));
    QCOMPARE(shown.value(place - 1), QStringLiteral("Божественное"));
    // Whatever item comes first still gets its capital.
    QCOMPARE(shown.value(0)[0], shown.value(0)[0].toUpper());
}

// Mix neither clears the lists nor looks only at its own items: the caller's clearing is
// what keeps one call's leftovers out of the next.
void tst_Mix::workOnWhatTheListsHold()
{
    Rig rig;
    // Leftover items, present before the call.
    rig.w.lstMix->addItem(u"прежнее");
    rig.w.lstMix2->addItem(u"старое");
    rig.script(drawsFor({2, 1}, 2));

    // lstMix then holds прежнее and новое. Draw 2 takes новое first and capitalises it, draw 1
    // takes прежнее, and lstMix2's старое stays in front of both in the join.
    QCOMPARE(toQString(rig.w.Mix(u"новое;")), QStringLiteral("старое; Новое; прежнее"));
    QCOMPARE(texts(rig.w.lstMix), (QStringList{"прежнее", "новое"}));
}

void tst_Mix::everyStoredString_data()
{
    QTest::addColumn<int>("letter");
    for (int i = 0; i < znakovit::LetterCount; ++i)
        QTest::addRow("letter %d", i) << i;
}

void tst_Mix::everyStoredString()
{
    QFETCH(int, letter);

    Rig rig;
    rig.scripted = false;
    // A fixed seed per letter keeps each row the same from run to run while varying it across
    // letters.
    rig.source.seed(7001 + quint64(letter));
    const QString stored = toQString(rig.w.Obraz[std::size_t(letter)]);
    QCOMPARE(stored, toQString(znakovit::meanings(letter)));
    QStringList items = itemsOf(stored);
    std::sort(items.begin(), items.end());

    for (int call = 0; call < 3; ++call) {
        // Clearing both lists before each call keeps the last call's items out, which
        // workOnWhatTheListsHold shows Mix does not do itself.
        rig.w.lstMix->clear();
        rig.w.lstMix2->clear();
        const QString result = toQString(rig.w.Mix(toU16String(stored)));

        // Each stored text ends in ';', and the items joined by "; " come out one character
        // shorter: "a; b;" of 5 becomes "a; b" of 4.
        QCOMPARE(result.size(), stored.size() - 1);
        QVERIFY(!result.startsWith(u' '));
        QVERIFY(!result.endsWith(u' '));
        QVERIFY(!result.endsWith(u';'));
        QCOMPARE(texts(rig.w.lstMix), itemsOf(stored));
        QCOMPARE(texts(rig.w.lstMix2).join(QStringLiteral("; ")), result);

        // The same items, the first one compared with its first character in either case.
        QStringList shown = result.split(QStringLiteral("; "));
        QCOMPARE(shown.size(), items.size());
        const QString first = shown.takeFirst();
        QCOMPARE(first[0], first[0].toUpper());
        // The first shown item is matched to an original that equals it except for the case of its
        // first character.
        const auto original = std::find_if(items.cbegin(), items.cend(), [&](const QString& item) {
            return item[0].toUpper() == first[0] && item.mid(1) == first.mid(1);
        });
        QVERIFY2(original != items.cend(), qPrintable(first));
        QStringList others = items;
        others.removeAt(original - items.cbegin());
        // With that original removed, the other items must be the same, compared sorted.
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, others);
    }
}

// Each of the n! orders should come up equally often. Pearson's chi-square against the
// 0.1 % critical value: df 1 (2 items) bound 10.83, df 5 (3 items) bound 20.52. The seed
// is fixed, so the test cannot flake. With 6000 calls the bound still catches the usual
// faults by a wide margin: moving a hit on to the next item gives 3-item orders with
// probabilities 2/9 and 1/9 (chi-square about 670), and the naive "swap each with any"
// shuffle gives 4/27 and 5/27 (about 74).
void tst_Mix::ordersEquallyLikely_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("orders");
    QTest::addColumn<double>("bound");

    QTest::newRow("2 items") << QStringLiteral("1; 2;") << 2 << 10.83;
    QTest::newRow("3 items") << QStringLiteral("1; 2; 3;") << 6 << 20.52;
}

void tst_Mix::ordersEquallyLikely()
{
    QFETCH(QString, input);
    QFETCH(int, orders);
    QFETCH(double, bound);

    // 6000 calls give 3000 expected per order for 2 items and 1000 for 3.
    constexpr int Calls = 6000;
    Rig rig;
    rig.scripted = false;
    rig.source.seed(20240611);
    QHash<QString, int> seen;
    for (int call = 0; call < Calls; ++call) {
        rig.w.lstMix->clear();
        rig.w.lstMix2->clear();
        ++seen[toQString(rig.w.Mix(toU16String(input)))];
    }

    // Every order must appear, since one that never came up would add nothing to the sum below.
    QCOMPARE(seen.size(), orders);
    const double expected = double(Calls) / orders;
    double chiSquare = 0;
    for (int count : std::as_const(seen))
        chiSquare += (count - expected) * (count - expected) / expected;
    QVERIFY2(chiSquare < bound, qPrintable(QStringLiteral("chi-square %1").arg(chiSquare)));
}

// Generates main(), which runs tst_Mix's slots.
QTEST_MAIN(tst_Mix)
// Every text of the tables, handed to the desktop's controls as UTF-16 and read back through
// them, comes back the same, unit for unit.
void tst_Mix::textsCrossTheFaceWhole()
{
    using namespace znakovit;
    // Starts from the window caption, then adds each letter's glyph, name, sound, meanings,
    // tooltip and name text, every truths sentence, and each control's text, tooltip and font
    // family.
    std::vector<std::u16string> texts{std::u16string(WindowCaption)};
    for (int i = 0; i < LetterCount; ++i) {
        const Letter& letter = Letters[std::size_t(i)];
        for (std::u16string_view text : {letter.glyph, letter.name, letter.sound, meanings(i)})
            texts.emplace_back(text);
        texts.push_back(toolTipText(i));
        texts.push_back(nameText(i));
    }
    for (const AzbIstLine& line : AzbIstLines)
        texts.emplace_back(line.sentence);
    for (const Control& control : controlsBackToFront())
        for (std::u16string_view text : {control.text, control.toolTip, control.font.family})
            texts.emplace_back(text);

    Rig rig;
    frmBukv& w = rig.w;
    // Cleared so that item i of lstMix lines up with texts[i].
    w.lstMix->clear();
    for (const std::u16string& text : texts) {
        // Each text crosses three controls, a list item, the label text and a tooltip, and is
        // compared as UTF-16 code units, not as characters.
        w.lstMix->addItem(text);
        w.lblObraz->setText(text);
        QVERIFY(toU16String(w.lblObraz->text()) == text);
        w.cmdAzbIst->setToolTip(text);
        QVERIFY(toU16String(w.cmdAzbIst->toolTip()) == text);
    }
    // The list must neither drop nor merge any text.
    QCOMPARE(w.lstMix->count(), int(texts.size()));
    for (int i = 0; i < w.lstMix->count(); ++i)
        QVERIFY2(w.lstMix->itemText(i) == texts[std::size_t(i)],
                 qPrintable(w.lstMix->item(i)->text()));
}

#include "tst_mix.moc"
