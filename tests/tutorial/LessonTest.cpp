// The lesson table: its seventeen rows in order, complete in both languages, built once per
// language, and the facts each lesson's prose must name.
#include "tutorial/Lesson.h"

#include "TutorialFixture.h"
#include "design/Symbols.h"

#include <QRegularExpression>
#include <QSet>

using namespace tutorial_test;

namespace {

// One expected lesson. Rows are matched to the table by index, so a lesson added, removed or moved
// there needs the same change here and in the count of 17 checked below.
struct Row {
    const char* id;
    Page::Value page;
    const char* symbol;
};

// The table's order: the year lesson stands before the season lesson.
const Row kRows[] = {
    {"map", Page::today, "point.3.connected.trianglepath.dotted"},
    {"intent", Page::today, "sun.max"},
    {"tasks", Page::today, "star"},
    {"capture", Page::inbox, "tray"},
    {"focus", Page::today, "timer"},
    {"promise", Page::week, "person.2"},
    {"evening", Page::today, "moon"},
    {"week", Page::week, "calendar"},
    {"year", Page::year, "square.grid.2x2"},
    {"season", Page::season, "square.stack"},
    {"project", Page::projects, "folder"},
    {"notes", Page::notes, "square.and.pencil"},
    {"review", Page::review, "checkmark.circle"},
    {"restart", Page::restart, "arrow.counterclockwise"},
    {"archive", Page::archive, "archivebox"},
    {"files", Page::folder, "externaldrive"},
    {"settings", Page::settings, "gearshape"},
};

// Gathers a lesson's prose for the checks on blank text, language and wording: seven fields plus a
// label and a result per choice, so 11 strings for a lesson with two choices. The id and symbol
// stay out because they are the same in both languages. A new prose field must be added here, or
// those checks pass over it.
QStringList texts(const Lesson& lesson) {
    QStringList all{lesson.name,   lesson.title,    lesson.reason,  lesson.action,
                    lesson.detail, lesson.question, lesson.practice};
    for (const Lesson::Choice& choice : lesson.choices)
        all << choice.label << choice.result;
    return all;
}

/// Russian letters; the English table has none, persona names included (they are written in
/// Latin letters there).
const QRegularExpression kCyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));

// The table returned depends on the one shared language object, so each test in this group sets
// the language before it reads a lesson.
class Lessons : public TutorialTest {};

} // namespace

TEST_F(Lessons, SeventeenInOrderWithTheirPagesAndSymbols) {
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        SCOPED_TRACE(code);
        const QList<Lesson>& lessons = Lesson::all();
        // Has to be an ASSERT: the loop uses the same index on the 17 rows of kRows, and a longer
        // table would read past their end.
        ASSERT_EQ(lessons.size(), 17);
        // A set drops duplicates, so a final size of 17 shows that no two lessons share an id.
        QSet<QString> ids;
        for (qsizetype i = 0; i < lessons.size(); ++i) {
            const Lesson& lesson = lessons[i];
            SCOPED_TRACE(kRows[i].id);
            EXPECT_EQ(lesson.id, QString::fromLatin1(kRows[i].id));
            EXPECT_EQ(Page::Value(lesson.page), kRows[i].page);
            EXPECT_EQ(lesson.symbol, QString::fromLatin1(kRows[i].symbol));
            // Equal names alone would let a symbol through that has nothing to draw, so the name
            // is also resolved to its drawing.
            EXPECT_NE(Symbols::drawing(lesson.symbol), nullptr);
            ids.insert(lesson.id);
            ASSERT_EQ(lesson.choices.size(), 2);
            for (const QString& text : texts(lesson))
                EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_EQ(Lesson::indexOf(lesson.id), i);
            // Compares addresses: find must hand out the table's own element, not an equal copy.
            // This works only because both the list and the loop variable are references.
            EXPECT_EQ(Lesson::find(lesson.id), &lesson);
        }
        EXPECT_EQ(ids.size(), 17);
        // The two lookups report a miss differently: an unknown id gives an empty optional, an
        // empty id a null pointer.
        EXPECT_EQ(Lesson::indexOf(s("нет такого")), std::nullopt);
        EXPECT_EQ(Lesson::find(QString()), nullptr);
    }
}

TEST_F(Lessons, EachLanguageHasItsOwnTableBuiltOnce) {
    AppLanguage::shared().setCode(s("ru"));
    const QList<Lesson>* russian = &Lesson::all();
    // Kept by value so that the contents can be compared after the switches; the pointer alone
    // would not reveal a table refilled in place.
    const QList<Lesson> russianCopy = *russian;
    EXPECT_EQ(russian->first().name, s("Как всё связано"));

    AppLanguage::shared().setCode(s("en"));
    const QList<Lesson>* english = &Lesson::all();
    // Different addresses mean that switching to English leaves the Russian list standing instead
    // of overwriting it.
    EXPECT_NE(english, russian);
    EXPECT_EQ(english->first().name, s("How it fits together"));

    AppLanguage::shared().setCode(s("ru"));
    EXPECT_EQ(&Lesson::all(), russian) << "the Russian table is kept, not built again";
    EXPECT_EQ(*russian, russianCopy);
    AppLanguage::shared().setCode(s("en"));
    EXPECT_EQ(&Lesson::all(), english);
}

TEST_F(Lessons, EnglishTableIsEnglishThroughout) {
    AppLanguage::shared().setCode(s("en"));
    for (const Lesson& lesson : Lesson::all()) {
        SCOPED_TRACE(lesson.id.toStdString());
        for (const QString& text : texts(lesson))
            EXPECT_FALSE(kCyrillic.match(text).hasMatch()) << text.toStdString();
    }
    AppLanguage::shared().setCode(s("ru"));
    // The reverse check needs just one Cyrillic letter in each reason. It also proves that the
    // pattern can match, which gives the absence of matches in English its meaning.
    for (const Lesson& lesson : Lesson::all())
        EXPECT_TRUE(kCyrillic.match(lesson.reason).hasMatch()) << lesson.id.toStdString();
}

TEST_F(Lessons, ProseNamesItsNumbersKeysAndControlsInBothLanguages) {
    // What a reader must find in a lesson's text, the same in either language.
    struct Fact {
        const char* id;
        // A pointer to member lets one list aim at different fields. The text must stand in that
        // very field, so "⌘K" in the action of "notes" would not satisfy the row for its detail.
        QString Lesson::*field;
        const char* text;
    };
    const Fact facts[] = {
        {"focus", &Lesson::reason, "25"},       {"focus", &Lesson::reason, "45"},
        {"focus", &Lesson::action, "25"},       {"focus", &Lesson::action, "Esc"},
        {"capture", &Lesson::action, "⌘N"},     {"capture", &Lesson::action, "Return"},
        {"tasks", &Lesson::action, "Return"},   {"evening", &Lesson::action, "⇧⌘E"},
        {"notes", &Lesson::detail, "⌘K"},       {"notes", &Lesson::action, "Markdown"},
        {"files", &Lesson::action, "⌘R"},       {"files", &Lesson::action, "uid"},
        {"files", &Lesson::action, "---"},      {"files", &Lesson::detail, "⌘O"},
        {"files", &Lesson::reason, "Markdown"}, {"settings", &Lesson::action, "⌘,"},
        {"settings", &Lesson::action, "⌘="},    {"settings", &Lesson::action, "⌘−"},
        {"settings", &Lesson::action, "⌘0"}};
    // Words that differ by language are searched for in all of a lesson's prose, ignoring case.
    // They are matched as substrings, so the Russian ones must be given in the inflected form the
    // text uses.
    const std::pair<const char*, std::vector<std::pair<const char*, const char*>>> words[] = {
        {"ru",
         {{"season", "шесть"},
          {"season", "седьмая"},
          {"project", "пять"},
          {"tasks", "трёх"},
          {"promise", "Юне"},
          {"week", "пяти"},
          {"archive", "шестого"}}},
        {"en",
         {{"season", "six"},
          {"season", "seventh"},
          {"project", "five"},
          {"tasks", "three"},
          {"promise", "Yuna"},
          {"week", "five"},
          {"archive", "sixth"}}},
    };
    for (const auto& [code, named] : words) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        SCOPED_TRACE(code);
        for (const Fact& fact : facts) {
            const Lesson* lesson = Lesson::find(QString::fromLatin1(fact.id));
            ASSERT_NE(lesson, nullptr);
            const QString text = lesson->*fact.field;
            EXPECT_TRUE(text.contains(QString::fromUtf8(fact.text)))
                << fact.id << ": " << fact.text << " in " << text.toStdString();
        }
        for (const auto& [id, word] : named) {
            const Lesson* lesson = Lesson::find(QString::fromLatin1(id));
            // The space keeps the end of one field and the start of the next from joining into a
            // word that neither contains.
            const QString all = texts(*lesson).join(u' ');
            EXPECT_TRUE(all.contains(QString::fromUtf8(word), Qt::CaseInsensitive))
                << id << ": " << word;
        }
    }
}

TEST_F(Lessons, PracticeLinesNameTheSampleRecordsOfAPractice) {
    // The lines point at records the practice run holds, in the language it was started in.
    const std::pair<const char*, const char*> named[] = {
        {"promise", "Составить меню"},
        {"season", "Четыре семейных ужина"},
        {"project", "Семейная кухня"},
        {"archive", "Летний пикник"},
    };
    for (const char* code : {"ru", "en"}) {
        AppLanguage::shared().setCode(QString::fromLatin1(code));
        // Started after the language is set, because the sample takes its language at the start.
        // One practice of "map" serves all four titles, so the records are expected whichever
        // lesson is being practised.
        auto model = practice("map", Page::today);
        for (const auto& [id, title] : named) {
            const QString shown = L(title);
            // Checked from both sides: the line must name the title, and the model must hold a
            // record under it. Renaming only one of them fails here.
            EXPECT_TRUE(Lesson::find(QString::fromLatin1(id))->practice.contains(shown))
                << code << " " << id;
            EXPECT_TRUE(titled(*model, shown)) << code << " " << title;
        }
    }
}
