// Record text on every screen is shown as typed: a title or body that looks like markup must
// neither load files nor change the layout, so every label that shows it takes plain text.
#include "shell/ShellFixture.h"

#include "day/Today.h"
#include "design/ClampedLabel.h"
#include "design/ShownText.h"
#include "panels/Recovery.h"
#include "sections/Sections.h"
#include "shell/WeekCompanion.h"

#include <QAbstractButton>
#include <QLabel>

using namespace shell_test;

namespace {
// Read as rich text, this would set a heading line and load an image from disk. text() returns the
// string as it was set in either format, so the "<h1>" in it also serves to find the labels that
// carry record text.
const QString kMarkup = QStringLiteral("<h1>Крупно</h1><img src=\"/tmp/x.png\">");

// Each title ends in a word of its own, so the text printed by a failed check tells which of the
// six records the label was showing.
QList<Entry> records() {
    const QString today = friday().key();
    return {task(kMarkup + QStringLiteral(" дело"), today),
            task(kMarkup + QStringLiteral(" входящее")),
            stored(Entry(Kind::note, kMarkup + QStringLiteral(" заметка"))),
            stored(Entry(Kind::project, kMarkup + QStringLiteral(" проект"))),
            dayRecord(today, {}, kMarkup + QStringLiteral(" намерение")),
            dayRecord(QStringLiteral("2024-03-07"), {{"closed", QStringLiteral("yes")}},
                      kMarkup + QStringLiteral(" вчера"))};
}

} // namespace

TEST_F(ShellTest, EveryLabelShowingRecordTextTakesPlainText) {
    // Later screens join this table: a name, and how to make it over the model.
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>(Model*)> make;
    } screens[] = {
        {"day page", [](Model* m) { return std::make_unique<Today>(m); }},
        {"section rows",
         [](Model* m) {
             m->go(Page::archive);
             auto host = std::make_unique<Sections>(m);
             host->list(records());
             return host;
         }},
        {"week column", [](Model* m) { return std::make_unique<WeekCompanion>(m); }},
        {"recovery sheet",
         [](Model* m) {
             // The failure is reported before the sheet is made, because first() in setProblem's
             // argument needs a list that is not empty.
             m->fail(QStringLiteral("Ошибка"), task(kMarkup + QStringLiteral(" черновик")));
             auto sheet = std::make_unique<Recovery>(m);
             sheet->setProblem(m->problems().first());
             return sheet;
         }},
    };
    for (const auto& screen : screens) {
        // Every screen gets a fresh model, so the page or the failure that one entry sets up does
        // not carry over to the next.
        auto model = journal(records());
        // Declared after the model, so the view is destroyed first and does not outlive the
        // pointer it was built with.
        std::unique_ptr<QWidget> view = screen.make(model.get());
        view->resize(900, 700);
        view->show();
        settle();
        int shown = 0;
        for (const QLabel* label : view->findChildren<QLabel*>()) {
            // isVisibleTo asks whether the label would show once the view does, so labels hidden
            // inside the view are skipped.
            if (!label->isVisibleTo(view.get()) || !label->text().contains(QStringLiteral("<h1>")))
                continue;
            ++shown;
            // QLabel's default is Qt::AutoText, which takes a string with such tags for rich text.
            // A label therefore passes only if its format was set explicitly.
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << screen.name << ": " << label->text().toStdString();
        }
        for (const ClampedLabel* label : view->findChildren<ClampedLabel*>())
            if (label->isVisibleTo(view.get()) && label->text().contains(QStringLiteral("<h1>")))
                ++shown; // draws its text itself, never as markup
        // Without this count a screen that shows none of the records would pass with nothing
        // checked.
        EXPECT_GT(shown, 0) << screen.name << " shows no record text";
    }
}

TEST_F(ShellTest, EveryLabelShowingRecordTextIsHandedAPartItCanShow) {
    // Texts far longer than any label shows: the labels get a bounded part, the clamped ones
    // keep the text and lay out only what their lines hold.
    const QString longText = QStringLiteral("дальняя дорога ").repeated(20000);
    const QString today = friday().key();
    // The long text stands in titles, in the last argument of the note, the project and the days,
    // and in the review and toSelf fields, so each of these ways to a label is tried.
    const QList<Entry> records = {
        task(longText, today),
        task(longText),
        stored(Entry(Kind::note, longText), {}, longText),
        stored(Entry(Kind::project, longText), {}, longText),
        dayRecord(today, {}, longText),
        dayRecord(QStringLiteral("2024-03-07"),
                  {{"closed", QStringLiteral("yes")}, {"review", longText}, {"toSelf", longText}},
                  longText)};
    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>(Model*)> make;
    } screens[] = {
        {"day page", [](Model* m) { return std::make_unique<Today>(m); }},
        {"section rows",
         [&records](Model* m) {
             m->go(Page::archive);
             auto host = std::make_unique<Sections>(m);
             host->list(records);
             return host;
         }},
        {"week column", [](Model* m) { return std::make_unique<WeekCompanion>(m); }},
    };
    // One character beyond kShownCharacters is allowed, so a text cut to exactly that length may
    // still carry one more.
    const qsizetype most = kShownCharacters + 1;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        auto model = journal(records);
        std::unique_ptr<QWidget> view = screen.make(model.get());
        view->resize(900, 700);
        view->show();
        settle();
        // Hidden labels are measured too, unlike in the test above. The message prints only the
        // first 40 characters, as the full text would flood the output.
        for (const QLabel* label : view->findChildren<QLabel*>())
            EXPECT_LE(label->text().size(), most) << label->text().left(40).toStdString();
        for (const QAbstractButton* button : view->findChildren<QAbstractButton*>())
            EXPECT_LE(button->text().size(), most) << button->text().left(40).toStdString();
        // Tooltips get 64 characters more than labels and buttons. The class name identifies the
        // widget in a failure, and the view itself is not among its own children.
        for (const QWidget* widget : view->findChildren<QWidget*>())
            EXPECT_LE(widget->toolTip().size(), most + 64) << widget->metaObject()->className();
    }
}
