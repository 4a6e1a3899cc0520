// The goal chooser of a project: which goals it offers and in what order, the archived and the
// missing goal, and the new-goal form with its period labels.
#include "shell/AppTestSupport.h"

#include "design/FormAction.h"
#include "design/PlainButton.h"
#include "panels/Editor.h"
#include "panels/ProjectGoal.h"
#include "shell/PanelView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace app_test;

// Checks the choice of a project's goal at three levels: the list the model offers, the chooser
// inside an editor card, and the captions made from a period and a date. The list test fills a
// bare Model from a Snapshot, with no files involved. The card tests put records into a vault,
// open it, and only then build an editor over the journal, because the chooser shows what the
// journal holds. Goals are linked to projects by uid throughout, so records without one, archived
// ones and unknown uids are the edge cases to keep in mind.
Entry goal(const QString& title, Kind period, const QString& date, bool archived = false) {
    Entry g(Kind::goal, title);
    g.set(QStringLiteral("period"), period.rawValue());
    g.set(QStringLiteral("date"), date);
    if (archived) g.set(QStringLiteral("archived"), QStringLiteral("yes"));
    return g;
}

QStringList labels(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The expected order is that of the date strings compared downwards. "2025" is the beginning of
// "2025-03-03" and therefore smaller, so the year comes after all weeks and seasons of 2025, yet
// before "2024-12-30".
TEST(ProjectGoalList, LaterPeriodsFirstAndAYearAfterItsOwnDays) {
    Snapshot snap;
    const QList<Entry> goals = {
        goal(QStringLiteral("Неделя ранняя"), Kind::week, QStringLiteral("2025-03-03")),
        goal(QStringLiteral("Год прошлый"), Kind::year, QStringLiteral("2024")),
        goal(QStringLiteral("Неделя поздняя"), Kind::week, QStringLiteral("2025-06-02")),
        goal(QStringLiteral("Год"), Kind::year, QStringLiteral("2025")),
        goal(QStringLiteral("Сезон"), Kind::season, QStringLiteral("2025-04-21")),
        goal(QStringLiteral("Неделя 2024"), Kind::week, QStringLiteral("2024-12-30")),
        goal(QStringLiteral("В архиве"), Kind::week, QStringLiteral("2025-07-07"), true),
    };
    for (const Entry& g : goals)
        snap.rows.insert(g.path, g);
    // Without a uid no project could link to this goal, so it must not be offered. Its date is the
    // latest of all, so it would stand first if it slipped through.
    Entry noUid = goal(QStringLiteral("Без uid"), Kind::week, QStringLiteral("2025-08-04"));
    noUid.set(QStringLiteral("uid"), QString());
    snap.rows.insert(noUid.path, noUid);
    Model model;
    model.replace(snap);

    QStringList titles;
    // An empty uid stands for a project with no goal, which gets no archived goals.
    for (const Entry& g : model.offeredGoals(QString()))
        titles << g.title();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Неделя поздняя"), QStringLiteral("Сезон"),
                                   QStringLiteral("Неделя ранняя"), QStringLiteral("Год"),
                                   QStringLiteral("Неделя 2024"), QStringLiteral("Год прошлый")}));
    // The archived goal only for the project linked to it.
    const QList<Entry> linked = model.offeredGoals(goals[6].uid());
    // Six active goals and the archived one; the goal without a uid is still left out. The
    // archived goal leads because 2025-07-07 is later than 2025-06-02.
    ASSERT_EQ(linked.size(), 7);
    EXPECT_EQ(linked.first().title(), QStringLiteral("В архиве"));
}

class ProjectGoalTest : public VaultTest {
  protected:
    // The returned editor belongs to view, so the pointer is good only until view is reset or
    // open() is called again. It is null if the panel's content is no Editor.
    Editor* open(const Entry& project) {
        journal->setPanel(Panel(Panel::edit, project));
        view = std::make_unique<PanelView>(journal.get(), *journal->panel());
        return qobject_cast<Editor*>(view->content());
    }
    std::unique_ptr<PanelView> view;
};

TEST_F(ProjectGoalTest, NoGoalsShowOnlyTheNewGoalLinkAndTheHint) {
    openVault();
    Editor* card = open(Entry(Kind::project, QStringLiteral("Сад")));
    ProjectGoal* chooser = card->projectGoal();
    ASSERT_NE(chooser, nullptr);
    // The view is never shown, so isVisible() would be false for everything in it. isVisibleTo()
    // asks whether the widget would appear if its ancestor were shown.
    EXPECT_FALSE(chooser->picker()->isVisibleTo(chooser));
    EXPECT_TRUE(chooser->newButton()->isVisibleTo(chooser));
    EXPECT_EQ(chooser->newButton()->text(), QStringLiteral("Новая цель"));
    EXPECT_TRUE(chooser->hint()->isVisibleTo(chooser));
}

TEST_F(ProjectGoalTest, TheArchivedAndTheMissingGoal) {
    const Entry active = put(goal(QStringLiteral("Бег"), Kind::year, QStringLiteral("2025")));
    const Entry archived =
        put(goal(QStringLiteral("Ужины"), Kind::season, QStringLiteral("2025-03-03"), true));
    openVault();

    Entry linked(Kind::project, QStringLiteral("Кухня"));
    linked.set(QStringLiteral("goal"), archived.uid());
    Editor* card = open(linked);
    QComboBox* picker = card->projectGoal()->picker();
    ASSERT_TRUE(picker->isVisibleTo(card));
    // "Без цели" always takes the first row, then come the linked archived goal and the active
    // one: 2025-03-03 sorts before the bare year 2025.
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Без цели"));
    // Only the two ends are compared, because the date between them is worded by the locale.
    EXPECT_TRUE(picker->itemText(1).startsWith(QStringLiteral("Ужины · Сезон · ")));
    EXPECT_TRUE(picker->itemText(1).endsWith(QStringLiteral(" · Архив")));
    EXPECT_EQ(picker->itemText(2), QStringLiteral("Бег · Год · 2025"));
    EXPECT_EQ(picker->currentIndex(), 1);
    view.reset();

    card = open(Entry(Kind::project, QStringLiteral("Другой")));
    EXPECT_EQ(labels(card->projectGoal()->picker()),
              (QStringList{QStringLiteral("Без цели"), QStringLiteral("Бег · Год · 2025")}));
    view.reset();

    // A link that matches no goal keeps a row of its own and stays selected, so the card does not
    // pass it off as "no goal".
    Entry lost(Kind::project, QStringLiteral("Потерянный"));
    lost.set(QStringLiteral("goal"), QStringLiteral("0A1B2C3D-0000-4000-8000-00000000DEAD"));
    card = open(lost);
    picker = card->projectGoal()->picker();
    EXPECT_EQ(picker->itemText(1), QStringLiteral("Цель не найдена"));
    EXPECT_EQ(picker->currentIndex(), 1);
    EXPECT_FALSE(card->projectGoal()->hint()->isVisibleTo(card));
    // Setting the index from code emits currentIndexChanged but not activated, so the chooser has
    // to react to the former for the link to be cleared here.
    picker->setCurrentIndex(0);
    EXPECT_TRUE(card->entry().get(QStringLiteral("goal")).isEmpty());
    EXPECT_TRUE(card->projectGoal()->hint()->isVisibleTo(card));
    (void)active;
}

TEST_F(ProjectGoalTest, TheNewGoalFormKeepsItsTitleAndSavesTheGoalFirst) {
    openVault();
    Editor* card = open(Entry(Kind::project, QStringLiteral("Сад")));
    ProjectGoal* chooser = card->projectGoal();
    chooser->newButton()->click();
    EXPECT_TRUE(card->goalChoice().creating);
    QComboBox* period = chooser->periodPicker();
    ASSERT_EQ(period->count(), 3);
    EXPECT_EQ(period->currentIndex(), 1); // the season
    // The week is labelled from its Monday, the season from the journal's first day, and the year
    // from the first four characters of a date key: 2025-03-12 gives 2025.
    EXPECT_EQ(period->itemText(0), Entry::periodLabel(Kind::week, journal->date().monday().key()));
    EXPECT_EQ(period->itemText(1), Entry::periodLabel(Kind::season, journal->firstDay().key()));
    EXPECT_EQ(period->itemText(2), QStringLiteral("Год · ") + journal->date().key().left(4));

    chooser->titleField()->setText(QStringLiteral("Урожай"));
    // setText() does not emit textEdited, which Qt keeps for edits by the user, so the signal is
    // sent by hand.
    emit chooser->titleField()->textEdited(QStringLiteral("Урожай"));
    period->setCurrentIndex(2);
    // Cancelling only hides the form; the title and the chosen period are there again when it
    // reopens.
    chooser->cancelButton()->click();
    EXPECT_FALSE(chooser->periodPicker()->isVisibleTo(card));
    chooser->newButton()->click();
    EXPECT_EQ(chooser->titleField()->text(), QStringLiteral("Урожай"));
    EXPECT_EQ(chooser->periodPicker()->currentIndex(), 2);

    // The form is still open here, so saving the card creates the goal too, and the project is
    // stored with the new goal's uid.
    card->saveButton()->click();
    EXPECT_FALSE(journal->panel());
    ASSERT_TRUE(waitUntil([&] { return !journal->saving(); }));
    const QList<Entry> projects = journal->projects();
    ASSERT_EQ(projects.size(), 1);
    // Finds the new goal by kind, which is enough because this test adds no other. If there were
    // none, the empty path would yield a default Entry and the title check would fail.
    const Entry made = journal->snap().rows.value([&] {
        for (const Entry& e : journal->rows())
            if (e.kind() == Kind::goal) return e.path;
        return QString();
    }());
    EXPECT_EQ(made.title(), QStringLiteral("Урожай"));
    EXPECT_EQ(made.get(QStringLiteral("period")), QStringLiteral("Годы"));
    EXPECT_EQ(projects.first().get(QStringLiteral("goal")), made.uid());
}

TEST(PeriodLabels, CaptionsOfPeriodsAndGoals) {
    // A plain TEST has no fixture to choose the language, so it is set here and put back to
    // Russian at the end.
    AppLanguage::shared().setCode(QStringLiteral("ru"));
    // The wording of the month comes from locale data, so the expected caption is built with the
    // same formatting call; a separate check below covers the day without a leading zero.
    const QString march3 =
        Date::parse(QStringLiteral("2025-03-03"))->displayDate(QStringLiteral("d MMM yyyy"));
    struct Case {
        const char* period;
        const char* date;
        QString caption;
    };
    // A date that cannot be parsed is shown as it stands. An empty or unknown period gives the
    // bare "Цель" and drops the date.
    const Case cases[] = {
        {"Сезоны", "2025-03-03", QStringLiteral("Сезон · ") + march3},
        {"Годы", "2025", QStringLiteral("Год · 2025")},
        {"Недели", "не дата", QStringLiteral("Неделя · не дата")},
        {"Дела", "2025", QStringLiteral("Дело · 2025")},
        {"", "2025", QStringLiteral("Цель")},
        {"Прочее", "2025", QStringLiteral("Цель")},
    };
    for (const Case& c : cases) {
        Entry g(Kind::goal, QStringLiteral("Цель"));
        g.set(QStringLiteral("period"), QString::fromUtf8(c.period));
        g.set(QStringLiteral("date"), QString::fromUtf8(c.date));
        EXPECT_EQ(g.goalPeriodLabel(), c.caption) << c.period;
    }
    EXPECT_TRUE(march3.startsWith(QStringLiteral("3 ")));
    AppLanguage::shared().setCode(QStringLiteral("en"));
    EXPECT_EQ(Entry::periodLabel(Kind::season, QStringLiteral("2025-03-03")),
              QStringLiteral("Season · Mar 3, 2025"));
    AppLanguage::shared().setCode(QStringLiteral("ru"));
}

} // namespace
