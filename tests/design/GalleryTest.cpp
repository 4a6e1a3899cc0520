// Renders the design kit's widgets to PNG files in the build folder for a reviewer to look at.
#include "DesignTestSupport.h"

#include "design/Fonts.h"
#include "design/FormAction.h"
#include "design/FormCheck.h"
#include "design/FormDesign.h"
#include "design/FormInput.h"
#include "design/Glyph.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/SidebarIcon.h"
#include "design/Surface.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

using design_test::LookTest;

// Builds sample pages from the kit's widgets, grabs them as pixmaps and saves them under the
// current directory. The light and dark pictures of the kit come from one widget tree, so the
// second also shows how live widgets follow a theme change. The assertions cover only that each
// file was saved; how it looks is left to the eye. File names are fixed, so a new run replaces the
// earlier pictures.
QString galleryFolder() {
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("design-gallery"));
    QDir().mkpath(folder);
    return folder;
}

// Fills the page with the paper colour. The colour is resolved at each paint instead of being
// stored, so one page can be grabbed in both themes.
class Backdrop : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Color::paper.resolved());
    }
};

// Returns a page without a parent, which the caller has to delete. The widgets placed in its
// layouts become its children and go with it.
QWidget* buildKit() {
    auto* page = new Backdrop;
    formDesign(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* landscape = new Landscape(false, WorkspaceSize{}.hero());
    auto* text = new QWidget;
    auto* textLayout = new QVBoxLayout(text);
    textLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Четверг, 12 марта"));
    title->setFont(displayFont(26));
    textLayout->addWidget(title);
    textLayout->addWidget(new QLabel(QStringLiteral("Ответ одной фразой — ваша омбрина.")));
    landscape->setContent(text);
    layout->addWidget(landscape);

    auto* buttons = new QHBoxLayout;
    auto* create = new FormAction(QStringLiteral("Создать дневник…"), FormDesign::primary);
    auto* learn = new FormAction(QStringLiteral("Пройти обучение"));
    learn->setSymbol(QStringLiteral("book"));
    auto* off = new FormAction(QStringLiteral("Недоступно"));
    off->setEnabled(false);
    auto* link = new PlainButton(QStringLiteral("Открыть свой дневник…"));
    secondaryLink(link);
    // The pointers have different types, so the list type must be spelled out for the braces to
    // compile.
    for (QWidget* w : std::initializer_list<QWidget*>{create, learn, off, link})
        buttons->addWidget(w);
    buttons->addStretch();
    // The row's widgets get their parent here: until a layout belongs to a widget, it only
    // collects them.
    layout->addLayout(buttons);

    auto* field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Новое дело"));
    layout->addWidget(new FormInput(field));
    auto* on = new FormCheck(QStringLiteral("Показывать первые шаги"));
    on->setChecked(true);
    layout->addWidget(on);
    layout->addWidget(new FormCheck(QStringLiteral("Архивировать старые записи")));

    auto* caption = new QLabel(QStringLiteral("Что сегодня оказалось важным?"));
    auto* card = new QWidget;
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Вечер"));
    header(heading);
    cardLayout->addWidget(heading);
    cardLayout->addWidget(caption);
    sub(caption);
    layout->addWidget(card);
    surface(card, Color::mint);

    auto* icons = new QHBoxLayout;
    for (Page page :
         {Page::today, Page::inbox, Page::week, Page::season, Page::year, Page::projects,
          Page::notes, Page::review, Page::archive, Page::settings, Page::restart, Page::focus})
        icons->addWidget(new SidebarIcon(page));
    icons->addWidget(new SidebarIcon(std::nullopt));
    icons->addStretch();
    layout->addLayout(icons);

    // The empty handlers are enough for buttons that are drawn and not clicked.
    auto* glyphs = new QHBoxLayout;
    for (const char* name : {"circle", "checkmark.circle.fill", "star", "star.fill", "return",
                             "xmark", "ellipsis", "plus"})
        glyphs->addWidget(new Glyph(QString::fromUtf8(name), QString::fromUtf8(name), {}));
    glyphs->addStretch();
    layout->addLayout(glyphs);
    layout->addStretch();
    return page;
}

QWidget* buildSymbolSheet() {
    auto* sheet = new Backdrop;
    auto* grid = new QGridLayout(sheet);
    const QStringList names = Symbols::names();
    for (int i = 0; i < names.size(); ++i) {
        auto* cell = new QLabel;
        cell->setPixmap(Symbols::pixmap(names[i], Color::ink.resolved(), 28));
        cell->setToolTip(names[i]);
        auto* name = new QLabel(names[i]);
        name->setFont(systemFont(10));
        // A symbol takes two grid rows, picture above name, with six symbols across. Index 8 lands
        // in column 2, with its picture in row 2 and its name in row 3.
        grid->addWidget(cell, (i / 6) * 2, i % 6, Qt::AlignCenter);
        grid->addWidget(name, (i / 6) * 2 + 1, i % 6, Qt::AlignCenter);
    }
    return sheet;
}

class GalleryTest : public LookTest {};

TEST_F(GalleryTest, RendersTheKitInBothAppearances) {
    std::unique_ptr<QWidget> kit(buildKit());
    kit->resize(740, 640);
    kit->show();
    const QString folder = galleryFolder();
    EXPECT_TRUE(kit->grab().save(folder + QStringLiteral("/kit-light.png")));
    // Motion goes off before the theme changes, so the grab that follows shows the finished dark
    // look. With motion on, it could catch the landscape in the middle of its cross-fade.
    QSettings().setValue(QStringLiteral("motion"), false);
    Appearance::shared().setTheme(2);
    EXPECT_TRUE(kit->grab().save(folder + QStringLiteral("/kit-dark.png")));

    // The symbol pixmaps take their ink colour while the sheet is being built, so the light theme
    // has to be back before that call.
    Appearance::shared().setTheme(1);
    std::unique_ptr<QWidget> sheet(buildSymbolSheet());
    sheet->resize(600, 700);
    EXPECT_TRUE(sheet->grab().save(folder + QStringLiteral("/symbols.png")));

    for (bool night : {false, true}) {
        // The theme is still light here; the night argument alone selects the evening look.
        Landscape band(night, 300);
        band.resize(900, 300);
        EXPECT_TRUE(band.grab().save(
            folder + (night ? QStringLiteral("/dusk.png") : QStringLiteral("/dawn.png"))));
    }
}

} // namespace
