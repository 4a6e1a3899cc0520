#pragma once
// What the tutorial browser's bottom bar offers for the lesson shown, in the state the model is
// in: worked out without widgets, so the bar's rules stand in one place.

#include <QString>

#include <optional>

class Model;

struct LearningGuideBar {
    /// The model state the bar depends on.
    struct Context {
        bool showWelcome = false;
        bool demo = false;
        bool hasFocus = false;
        bool busy = false;
        bool saving = false;

        static Context of(const Model& model);
    };

    /// The middle group: the settings link, the journal creation, or the section and practice
    /// buttons (either may be absent).
    enum class Middle { settings, create, buttons };
    /// The main button: the first lesson's jump to the lesson its answer chose, the next
    /// lesson, creating a journal, or closing.
    enum class Main { jump, next, create, close };

    bool back = false;
    Middle middle = Middle::buttons;
    bool openSection = false;
    bool practice = false;
    bool practiceEnabled = false;
    QString practiceLabel;
    Main main = Main::next;
    QString mainLabel;
    /// The lesson the jump or next button selects; none for the others.
    std::optional<qsizetype> target;

    /// The bar for the lesson at `index` of `Lesson::all()` with `answer` chosen.
    static LearningGuideBar plan(qsizetype index, std::optional<int> answer,
                                 const Context& context);
};
