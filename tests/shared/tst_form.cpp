// SPDX-License-Identifier: GPL-3.0-or-later
// The form's handlers over the stand-in controls of face.h, with scripted random numbers and
// a box that stays up until the test closes it, as a browser's does: a study click, a right
// and a wrong answer, and a hover in the alphabet truths.
#include "logic/frmbukv.h"

#include <cstdio>
#include <deque>
#include <string>
#include <utility>

using namespace znakovit;

namespace {

int failures = 0;

void expect(bool holds, const char* what, int line)
{
    if (!holds) {
        std::printf("FAILED line %d: %s\n", line, what);
        ++failures;
    }
}
#define EXPECT(condition) expect((condition), #condition, __LINE__)

struct Rig
{
    std::deque<float> draws;
    int drawn = 0;
    std::u16string box;             // the text of the box that is up, "" when none
    std::function<void()> afterBox; // what follows it, run when the test closes it
    frmBukv w{services()};

    Services services()
    {
        Services services;
        services.Randomize = [] {};
        services.Rnd = [this] {
            ++drawn;
            EXPECT(!draws.empty());
            const float u = draws.empty() ? 0.0f : draws.front();
            if (!draws.empty())
                draws.pop_front();
            return u;
        };
        services.MsgBoxThen = [this](frmBukv* owner, std::u16string_view text,
                                     std::function<void()> then) {
            EXPECT(owner == &w && box.empty());
            box = text;
            afterBox = std::move(then);
        };
        return services;
    }

    void closeBox()
    {
        EXPECT(!box.empty());
        box.clear();
        std::exchange(afterBox, nullptr)();
    }

    std::u16string framed() const
    {
        std::u16string letters;
        for (int i = 0; i < LetterCount; ++i)
            if (w.imgBukv[std::size_t(i)]->borderStyle() == Framed)
                letters += Letters[std::size_t(i)].glyph;
        return letters;
    }
};

// The draw that puts item r (1-based) of a count-item string first among those left.
float pick(int r, int count)
{
    return (float(r) - 0.5f) / float(count);
}

void startsAsLaidOut()
{
    Rig rig;
    frmBukv& w = rig.w;
    EXPECT(w.AzbIst && !w.Check && w.Last == 0 && w.Rand == 0);
    EXPECT(w.backColor == ButtonFace);
    EXPECT(w.Obraz[44] == u"дух, духовность, духовное; духовные структуры; мир духов;");
    EXPECT(w.imgChoose->isVisible() && !w.imgChoose2->isVisible() && !w.imgWhat[0]->isVisible());
    EXPECT(w.imgBukv[29]->toolTip() == u"Число: 90" && w.imgBukv[1]->toolTip().empty());
    EXPECT(w.cmdAzbIst->text == u"К Азбучным &Истинам" && !w.optDirect[0]->visible);
    EXPECT(w.lblObraz->colour == MeaningsColour && !w.lblAzbIst->visible);
    EXPECT(rig.framed().empty());
}

// Кси's three items drawn 3, 3 again (thrown away), 1, 2.
void studyShufflesTheMeanings()
{
    Rig rig;
    frmBukv& w = rig.w;
    rig.draws = {pick(3, 3), pick(3, 3), pick(1, 3), pick(2, 3)};
    w.imgBukv_Click(44);
    EXPECT(w.lblObraz->text == u"Мир духов; дух, духовность, духовное; духовные структуры");
    EXPECT(rig.drawn == 4 && rig.draws.empty());
    EXPECT(w.lblNum->text == u"Число: 60");
    EXPECT(rig.framed() == u"Ѯ" && w.imgWhat[44]->isVisible() && !w.imgChoose->isVisible());
    EXPECT(w.Last == 44 && w.lstMix2->count() == 3);
}

// A question for Кси, answered by a click on `clicked`, its box closed by the test.
void answers()
{
    struct Case
    {
        int clicked;
        std::u16string_view box, framedWhileUp, framedAfter;
        int shownAfter; // the name picture on show once the box is closed
    };
    const Case cases[] = {
        {44, u"Правильно", u"Ѯ", u"Ѯ", 44},
        {1, u"Не правильно", u"Б", u"Ѯ", 44},
    };
    for (const Case& c : cases) {
        Rig rig;
        frmBukv& w = rig.w;
        rig.draws = {pick(44, 48)};
        w.cmdCheck_Click();
        EXPECT(w.Rand == 44 && w.Check && w.lblObraz->colour == QuestionColour);
        EXPECT(w.lblObraz->text == u"Дух, духовность, духовное; духовные структуры; мир духов");
        EXPECT(!w.cmdCheck->visible && !w.cmdAzbIst->visible && w.imgChoose2->isVisible());

        w.imgBukv_Click(c.clicked);
        EXPECT(rig.box == c.box);
        EXPECT(rig.framed() == c.framedWhileUp);
        EXPECT(w.Check && !w.cmdCheck->visible); // the click ends with the box
        rig.closeBox();
        EXPECT(rig.framed() == c.framedAfter && w.Last == c.shownAfter);
        for (int i = 0; i < LetterCount; ++i)
            EXPECT(w.imgWhat[std::size_t(i)]->isVisible() == (i == c.shownAfter));
        EXPECT(!w.Check && w.cmdCheck->visible && w.cmdAzbIst->visible);
        EXPECT(!w.imgChoose2->isVisible() && w.lblObraz->colour == MeaningsColour);
    }
}

// A hover over letter 17 (Н) frames row 2, then, with the columns chosen, column 3.
void truthsFollowTheHover()
{
    Rig rig;
    frmBukv& w = rig.w;
    w.cmdAzbIst_Click();
    EXPECT(!w.AzbIst && w.cmdAzbIst->text == u"Назад к &Буквице" && !w.cmdCheck->enabled);
    EXPECT(w.optDirect[2]->visible && w.lblAzbIst->visible && w.imgChoose3->isVisible());
    w.imgBukv_MouseMove(17);
    EXPECT(rig.framed() == u"КЛМНОПР");
    EXPECT(w.lblAzbIst->text.starts_with(u"Стремление людей к Божественному подобию"));

    w.optDirect[0]->checked = false;
    w.optDirect[1]->checked = true;
    w.optDirect_Click(1);
    EXPECT(w.lblAzbIst->text.empty() && rig.framed() == u"КЛМНОПР");
    w.imgBukv_MouseMove(17); // framed: the row stays
    EXPECT(rig.framed() == u"КЛМНОПР");
    w.imgBukv_MouseMove(3);
    EXPECT(rig.framed() == u"ГИНȢЩѤѰ");
    EXPECT(w.lblAzbIst->text.starts_with(u"Глаголь Истину"));

    w.cmdAzbIst_Click();
    EXPECT(w.AzbIst && rig.framed().empty() && w.imgChoose->isVisible());
    EXPECT(w.lblObraz->text.empty() && !w.optDirect[1]->visible && w.cmdCheck->enabled);
}

} // namespace

int main()
{
    startsAsLaidOut();
    studyShufflesTheMeanings();
    answers();
    truthsFollowTheHover();
    if (failures == 0)
        std::printf("tst_form: all passed\n");
    return failures == 0 ? 0 : 1;
}
