// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed data: the 49 letters' tooltips and meanings, and the sixteen alphabet truths.
#include "content/azbist.h"
#include "content/letters.h"
#include "logic/capital.h"
#include "window/controls.h"

#include <QRegularExpression>
#include <QTest>

using namespace znakovit;

namespace {

// Expectations for one letter, indexed like the letters themselves; Table below holds one per
// letter and feeds the format, tooltip and total checks.
struct Row
{
    // A nonzero number makes tooltips_data expect "Число: n" and zero expects an empty tooltip;
    // Table has 27 nonzero entries, which is the count tooltipCount demands.
    int number; // 0: no number
    // Counted after itemsOf splits the string; the 49 values add up to 298, the total
    // meaningsTotals checks.
    int items;
    // Exact only for the indexes in Quoted; otherwise a tolerance of 15 percent in integer
    // arithmetic applies, so 101 gives 101 * 15 / 100 = 15 and accepts lengths 86 to 116.
    int length;
};

// Number value, item count and target length of each letter's meanings string.
constexpr Row Table[LetterCount] = {
    {1, 9, 101},  {0, 5, 81},    {2, 8, 170},   {3, 8, 136},   {4, 12, 157},  {5, 3, 99},
    {0, 7, 164},  {0, 6, 159},   {6, 7, 102},   {7, 7, 139},   {8, 7, 122},   {10, 8, 176},
    {0, 6, 149},  {0, 6, 217},   {20, 8, 189},  {30, 7, 230},  {40, 11, 184}, {50, 4, 137},
    {70, 5, 149}, {80, 8, 150},  {100, 7, 147}, {200, 5, 104}, {300, 7, 164}, {400, 6, 158},
    {0, 9, 192},  {500, 6, 152}, {600, 7, 198}, {800, 8, 292}, {900, 5, 100}, {90, 7, 143},
    {0, 8, 144},  {0, 7, 183},   {0, 4, 125},   {0, 6, 155},   {0, 5, 135},   {0, 3, 175},
    {0, 4, 192},  {0, 4, 129},   {0, 5, 156},   {0, 3, 123},   {0, 5, 143},   {0, 5, 95},
    {0, 5, 184},  {0, 3, 165},   {60, 3, 57},   {700, 2, 83},  {9, 6, 156},   {0, 6, 142},
    {0, 5, 116},
};

// The strings that are quoted word for word must have exactly their length.
constexpr int Quoted[] = {0, 1, 5, 11, 44, 45};

// Turns "a; b;" into ["a", "b"]: the closing ';' is dropped first, so the last item gets no empty
// partner, and the split needs the blank after each inner ';'.
QStringList itemsOf(const QString& text)
{
    // Expects a non-empty string that ends in ';'; meaningsFormat checks that ending before it
    // relies on this split.
    return text.chopped(1).split(QStringLiteral("; "));
}

} // namespace

// Data-driven QtTest cases over the fixed content: each *_data slot builds rows and its partner
// slot fetches and checks one row at a time.
class tst_content : public QObject
{
    Q_OBJECT

private slots:
    void meaningsFormat_data();
    void meaningsFormat();
    void meaningsTotals();
    void quotedMeanings_data();
    void quotedMeanings();
    void tooltips_data();
    void tooltips();
    void tooltipCount();
    void findLine_data();
    void findLine();
    void lineMembers_data();
    void lineMembers();
    void sentences_data();
    void sentences();
    void capitals_data();
    void capitals();
};

void tst_content::meaningsFormat_data()
{
    QTest::addColumn<int>("index");
    // One row per letter, named by its index and its name, so a failure names the letter directly.
    for (int i = 0; i < LetterCount; ++i)
        QTest::addRow("%d %s", i, qPrintable(toQString(Letters[std::size_t(i)].name))) << i;
}

void tst_content::meaningsFormat()
{
    QFETCH(int, index);
    const QString text = toQString(meanings(index));
    const Row& row = Table[index];

    QVERIFY2(text.endsWith(QLatin1Char(';')), qPrintable(text));
    QVERIFY(!text.startsWith(QLatin1Char(' ')));
    QVERIFY(!text.contains(QStringLiteral("  ")));
    // Only Cyrillic letters, blank, comma, hyphen, parentheses and ";" (and the one Latin i).
    static const QRegularExpression allowed(QStringLiteral("^[А-Яа-яЁё ,\\-();i]+$"));
    QVERIFY2(allowed.match(text).hasMatch(), qPrintable(text));
    // Letter 11 is the only one whose text holds a Latin i, the one in its мiр.
    QCOMPARE(text.count(QLatin1Char('i')), index == 11 ? 1 : 0);
    // Every ";" but the closing one is followed by exactly one blank and then a letter.
    static const QRegularExpression separator(QStringLiteral(";(?!$)(?! \\S)"));
    // The pattern matches a ';' that is not at the end and is not followed by a blank and a
    // non-blank, so any match is a bad separator: "a;b" and "a;  b" both match.
    QVERIFY2(!separator.match(text).hasMatch(), qPrintable(text));

    const QStringList items = itemsOf(text);
    // A wrong separator also shows up here, since "a;b" stays a single item after the split on ";
    // ".
    QCOMPARE(items.size(), row.items);
    for (const QString& item : items) {
        QVERIFY2(!item.isEmpty() && item.front().isLetter(), qPrintable(item));
        // An item may end in ')' so that a closing remark such as "истина (вселенского уровня)"
        // passes.
        QVERIFY2(item.back().isLetter() || item.back() == QLatin1Char(')'), qPrintable(item));
        QVERIFY(!item.contains(QLatin1Char(';')));
        // Allows at most one parenthesised remark, not empty and not nested: "a (b) c" passes,
        // while "a (b) (c)" and "a ()" fail.
        static const QRegularExpression remark(QStringLiteral("^[^()]*(\\([^()]+\\)[^()]*)?$"));
        QVERIFY2(remark.match(item).hasMatch(), qPrintable(item));
    }

    // Quoted strings must match their table length exactly; every other string gets the 15 percent
    // tolerance.
    if (std::find(std::begin(Quoted), std::end(Quoted), index) != std::end(Quoted))
        QCOMPARE(text.size(), row.length);
    else
        QVERIFY2(
            std::abs(text.size() - row.length) <= row.length * 15 / 100,
            qPrintable(QStringLiteral("length %1, table %2").arg(text.size()).arg(row.length)));
}

// Checks totals over all 49 strings at once, which the per-letter checks do not cover.
void tst_content::meaningsTotals()
{
    int items = 0, capitals = 0;
    for (int i = 0; i < LetterCount; ++i) {
        for (const QString& item : itemsOf(toQString(meanings(i)))) {
            ++items;
            capitals += item.front().isUpper() ? 1 : 0;
        }
    }
    // Equal to the sum of the items column of Table.
    QCOMPARE(items, 298);
    // With 298 items, 298 / 10 = 29, so at most 28 items may begin with a capital letter.
    QVERIFY2(capitals < items / 10, "most items begin with a small letter");
}

void tst_content::quotedMeanings_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter 0")
        << 0
        << QString::fromUtf16(
               u"Бог, живущий и созидающий на Земле; начало; изначалье; исток; един; "
               u"единый; единственное; человек; я;");
    // The parentheses here are the single remark that meaningsFormat allows in an item.
    QTest::newRow("letter 1") << 1
                              << QString::fromUtf16(
                                     u"множество Богов; Божественное; множество; превосходящее "
                                     u"(преобладающее); большое;");
    QTest::newRow("letter 5")
        << 5
        << QString::fromUtf16(u"пять элементов жизни; земная (планетарная) форма жизни - бытиё; "
                              u"нахождение в проявленном состоянии;");
    QTest::newRow("letter 11")
        << 11
        << QString::fromUtf16(
               u"уравнивание; вселенские понятия; истина (вселенского уровня); поток, "
               u"исходящий от Творца; вселенная (мiр); дух, проявляемый в матери; "
               u"связь с изначальной точкой; одухотворение;");
    QTest::newRow("letter 44") << 44
                               << QString::fromUtf16(
                                      u"дух, духовность, духовное; духовные структуры; мир духов;");
    QTest::newRow("letter 45")
        << 45
        << QString::fromUtf16(u"душа и все, что к ней относится, душевные структуры; Бессмертное "
                              u"начало в человеке;");
}

void tst_content::quotedMeanings()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    // The whole string is compared, so its separators, its length and its closing ';' are all
    // covered at once.
    QCOMPARE(toQString(meanings(index)), text);
    // The мiр of letter 11 has a Latin i, which a comparison must keep apart from the Cyrillic і.
    if (index == 11)
        QVERIFY(
            text.contains(QStringLiteral("вселенная (м") + QChar(0x0069) + QStringLiteral("р)")));
}

void tst_content::tooltips_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    // The expected tooltip comes straight from Table, so these rows and tooltipCount share one
    // source.
    for (int i = 0; i < LetterCount; ++i)
        QTest::addRow("%d", i) << i
                               << (Table[i].number
                                       ? QStringLiteral("Число: %1").arg(Table[i].number)
                                       : QString());
}

void tst_content::tooltips()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(toQString(toolTipText(index)), expected);
}

void tst_content::tooltipCount()
{
    int withNumber = 0;
    for (int i = 0; i < LetterCount; ++i)
        withNumber += toolTipText(i).starts_with(u"Число: ") ? 1 : 0;
    // 27 is the number of nonzero entries in the number column of Table.
    QCOMPARE(withNumber, 27);
}

void tst_content::findLine_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("number"); // -1: no line
    // i runs from -1 to LetterCount so that one index past each end of the grid is probed; inGrid
    // turns both of these into -1, whatever i / 7 and i % 7 give.
    for (int i = -1; i <= LetterCount; ++i) {
        const bool inGrid = i >= 0 && i < LetterCount;
        QTest::addRow("row of %d", i) << 0 << i << (inGrid ? i / 7 : -1);
        QTest::addRow("column of %d", i) << 1 << i << (inGrid ? i % 7 : -1);
        const int row = i / 7, column = i % 7;
        // Row 2, column 2 (index 16) lies on the main diagonal and row 2, column 4 (index 18) on
        // the anti-diagonal; index 24 passes both tests, and the first one wins, giving 0.
        const int diagonal = !inGrid             ? -1
                             : row == column     ? 0 // the centre selects the main one
                             : row + column == 6 ? 1
                                                 : -1;
        QTest::addRow("diagonal of %d", i) << 2 << i << diagonal;
    }
    // A direction outside 0 to 2 must find no line, even for index 0.
    QTest::addRow("no direction 3") << 3 << 0 << -1;
}

void tst_content::findLine()
{
    QFETCH(int, direction);
    QFETCH(int, index);
    QFETCH(int, number);
    // Returns null when the index or the direction selects no line; the rows with -1 expect
    // exactly that.
    const AzbIstLine* line = FindAzbIstLine(direction, qint16(index));
    if (number < 0) {
        QVERIFY(line == nullptr);
        return;
    }
    QVERIFY(line != nullptr);
    QCOMPARE(line->direction, direction);
    QCOMPARE(line->number, number);
    // The line found must also list the index among its members.
    QVERIFY(std::find(line->members.begin(), line->members.end(), index) != line->members.end());
}

void tst_content::lineMembers_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QList<int>>("members");
    for (int r = 0; r < 7; ++r) {
        QList<int> members;
        for (int c = 0; c < 7; ++c)
            members << 7 * r + c;
        QTest::addRow("row %d", r) << r << members;
    }
    for (int c = 0; c < 7; ++c) {
        QList<int> members;
        for (int r = 0; r < 7; ++r)
            members << 7 * r + c;
        QTest::addRow("column %d", c) << 7 + c << members;
    }
    QTest::newRow("main diagonal") << 14 << QList<int>{0, 8, 16, 24, 32, 40, 48};
    QTest::newRow("anti-diagonal") << 15 << QList<int>{6, 12, 18, 24, 30, 36, 42};
}

void tst_content::lineMembers()
{
    QFETCH(int, line);
    QFETCH(QList<int>, members);
    const AzbIstLine& l = AzbIstLines[std::size_t(line)];
    // The order of the members counts too, not only which ones they are.
    QCOMPARE(QList<int>(l.members.begin(), l.members.end()), members);
    // Every line but the anti-diagonal is selected by all its members; 24 selects the main one.
    for (int m : members)
        QCOMPARE(l.selectedBy(qint16(m)), !(line == 15 && m == 24));
}

// The sentences are listed in the order of AzbIstLines: rows, then columns, then the two
// diagonals.
void tst_content::sentences_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("sentence");
    // Every sentence word for word; column 1 holds the only quotation marks (U+0022).
    const char16_t* sentences[] = {
        // row 0
        u"Я Богов и мудрость на Земле и Небесах ведаю, передаю Духовное "
        u"богатство, накопленное в Явном Мире, который есть всё сущее и "
        u"многопроявленное.",
        // row 1
        u"Жизнь во всём её многообразии есть непрерывный процесс воплощения "
        u"энергии созидания, протекающий в гармоничном равновесии как во "
        u"Вселенских, так и Общинных формах бытия, всё есть Божественное.",
        // row 2
        u"Стремление людей к Божественному подобию есть стремление к созиданию "
        u"и преобразованию Явного Мира посредством материализации мыслей, как "
        u"воплощение образа Творца, достигая при этом состояния устойчивого "
        u"равновесия путём отделения всего лишнего, не гармоничного.",
        // row 3
        u"Материализованная мысль, как утверждение Небесами Миров Яви, есть "
        u"зов к единению с Творцом для стабильности, что суть значимо для "
        u"гармонии и баланса во Вселенных, созданных Всевышним как множество "
        u"подобий себя.",
        // row 4
        u"Все устремления в совершенствовании проявленного Мира и его "
        u"расширение путём разрастания Потомственных Кругов под покровом "
        u"Высших Сил есть Сотворённая Богом данная жизнь.",
        // row 5
        u"Творение Бытия по замыслу Всевышнего и в постоянной взаимосвязи с "
        u"Его помыслами, Родами нашими, созидая грядущее и есть потенциал "
        u"Роста Мудрости Народа, необходимый для наполнения Всевышнего "
        u"Духовным опытом, приобретаемым Душой в Явном Мире.",
        // row 6
        u"Смысл Бытия в творении своей судьбы с целью самосовершенствования, "
        u"достигающего своего предела в равновесии Духа и Души во время их "
        u"движения в Круге Абсолюта.",
        // column 0
        u"Я живу, созидательными деяниями совершенствуя душу по принципу "
        u"подобия Всевышнему, материализуя мысли с целью достижения гармонии и "
        u"осознания смысла Бытия.",
        // column 1
        u"Боги усердно людям утверждают Свыше: \"К истокам возвращайтесь и "
        u"созидайте собственную Судьбу.\"",
        // column 2
        u"Глубинные знания о Земле мыслями получайте, призываем, для "
        u"расширения взаимосвязи Мира Божественного и Мира Земного и "
        u"возрастания вашего Духа.",
        // column 3
        u"Глаголь Истину, то, что было известно нашим Предкам, незыблемые с "
        u"течением времени устои для защиты Родового Круга, неразрывной связи "
        u"с истоками и наполнения Души Изначальными Образами.",
        // column 4
        u"Добрые деяния в потоке, снисходящем от Творца, дают осознание "
        u"зрелости Человеческой души, укрепляют и ведут к просветлению, "
        u"единению Души и Духа.",
        // column 5
        u"Бытиё в его общинной форме проявления находится в устойчивом "
        u"равновесии и всеобщей гармонии в случае взаимодействия в Проявленном "
        u"мире между Всевышним, как истоком питающей энергии и совершенной "
        u"душой.",
        // column 6
        u"Всё сущее и проявленное, равно как и запредельное, потаённое, есть "
        u"чётко определённые формы бытия, отошедшие от целого и "
        u"совершенствуемые путём приобретения Душой Духовного опыта и "
        u"наполнения Родовой памяти в течение Её Меры Времени (Круга "
        u"Абсолюта).",
        // main diagonal
        u"Я весьма мудр в своём созидании, когда под покровом Небесным Устои "
        u"творю Родовые в течение жизни своей.",
        // anti-diagonal
        u"Все сущие Общиные формы Бытия с Творцом установленную взаимосвязь "
        u"расширяя постигают смысл своего предназначения.",
    };
    // 16 is the number of entries in the sentences array, one for each line.
    for (int i = 0; i < 16; ++i)
        QTest::addRow("line %d", i) << i << QString::fromUtf16(sentences[i]);
}

void tst_content::sentences()
{
    QFETCH(int, line);
    QFETCH(QString, sentence);
    QCOMPARE(toQString(AzbIstLines[std::size_t(line)].sentence), sentence);
}

// Our own raising of a first character against Qt's simple case mapping: every character
// that begins an item, and every character of the blocks it claims.
void tst_content::capitals_data()
{
    QTest::addColumn<QString>("characters");
    // Gathers one character per item, which makes 298 characters in all, to be checked against
    // Qt's mapping.
    QString firsts;
    for (int i = 0; i < LetterCount; ++i)
        for (const QString& item : itemsOf(toQString(meanings(i))))
            firsts += item.front();
    QTest::newRow("first characters of the items") << firsts;
    // Builds the inclusive range first to last, leaving out skip; with the default skip of 0,
    // U+0000 itself is left out of the Basic Latin row.
    const auto block = [](char16_t first, char16_t last, char16_t skip = 0) {
        QString characters;
        for (char16_t c = first; c <= last; ++c)
            if (c != skip)
                characters += QChar(c);
        return characters;
    };
    QTest::newRow("Basic Latin") << block(0x0000, 0x007F);
    // U+00B5 is the one code point in this block that is not checked.
    QTest::newRow("Latin-1, but µ") << block(0x0080, 0x00FF, 0x00B5);
    QTest::newRow("Cyrillic") << block(0x0400, 0x04FF);
    QTest::newRow("Cyrillic Supplement") << block(0x0500, 0x052F);
    QTest::newRow("Cyrillic Extended-A") << block(0x2DE0, 0x2DFF);
    QTest::newRow("Cyrillic Extended-B") << block(0xA640, 0xA69F);
    QTest::newRow("Cyrillic Extended-C") << block(0x1C80, 0x1C8F);
}

void tst_content::capitals()
{
    QFETCH(QString, characters);
    // Guards against a row that would otherwise pass without checking anything.
    QVERIFY(!characters.isEmpty());
    // A failure names the code point as four hex digits, so 0x451 is reported as U+0451.
    for (const QChar c : characters)
        QVERIFY2(toCapital(c.unicode()) == c.toUpper().unicode(),
                 qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
}

// These checks need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_content)
#include "tst_content.moc"
