// The rules of the tutorial browser's bottom bar, checked in their order.
#include "tutorial/LearningGuideBar.h"

#include "language/L.h"
#include "model/Model.h"
#include "tutorial/Lesson.h"

// Works out the bar as a plain value in two steps. Context::of() copies five flags out of the
// model, and plan() then reads only those flags, the lesson table and the chosen answer. In plan()
// the middle group is settled first and the main button second; neither choice looks at the other.
LearningGuideBar::Context LearningGuideBar::Context::of(const Model& model) {
    return {model.showWelcome(), model.demo(), model.hasFocus(), model.busy(), model.saving()};
}

LearningGuideBar LearningGuideBar::plan(qsizetype index, std::optional<int> answer,
                                        const Context& context) {
    const QList<Lesson>& lessons = Lesson::all();
    // QList::at() needs an index inside the table, so the caller must pass a valid one.
    const Lesson& lesson = lessons.at(index);
    LearningGuideBar bar;
    bar.back = index > 0;

    if (lesson.page == Page::settings) {
        bar.middle = Middle::settings;
    } else if (context.showWelcome && lesson.page == Page::folder) {
        bar.middle = Middle::create;
    } else {
        bar.middle = Middle::buttons;
        bar.openSection = !context.demo && !context.showWelcome;
        // A focus running in a journal keeps the practice away; the folder has nothing to try.
        bar.practice = lesson.page != Page::folder && !(!context.demo && context.hasFocus);
        bar.practiceEnabled = !context.busy && !context.saving;
        bar.practiceLabel = context.demo ? L("В примере") : L("Попробуйте в примере");
    }

    // An answer to this lesson outranks the next-lesson rule: 0 aims at "focus", 1 at "project".
    // When the table lacks that id, the ordinary rules below decide.
    if (lesson.id == QLatin1String("map") && answer) {
        const QString target = *answer == 0 ? QStringLiteral("focus") : QStringLiteral("project");
        if (const auto at = Lesson::indexOf(target)) {
            bar.main = Main::jump;
            bar.mainLabel = lessons.at(*at).name;
            bar.target = *at;
            return bar;
        }
    }
    // With seventeen lessons, index 15 still leads on to 16, while index 16 falls to the endings
    // below.
    if (index + 1 < lessons.size()) {
        bar.main = Main::next;
        bar.mainLabel = L("Следующая тема");
        bar.target = index + 1;
    } else if (context.showWelcome) {
        bar.main = Main::create;
        bar.mainLabel = L("Создать дневник…");
    } else {
        bar.main = Main::close;
        bar.mainLabel = L("Вернуться");
    }
    return bar;
}
