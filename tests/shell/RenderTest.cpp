// Renders the whole workspace to PNG files in the build folder for a reviewer to look at:
// the day page stand-in, the inbox and a section page, large and at the minimum size, in both
// themes.
#include "shell/Workspace.h"

#include "design/Appearance.h"
#include "shell/ShellFixture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

using namespace shell_test;

namespace {
// For plain ASCII such as dates and field values. The bytes are read as Latin-1, so Cyrillic text
// has to go through QStringLiteral instead.
QString key(const char* text) {
    return QString::fromLatin1(text);
}

/// A stand-in for the day page: a title and a few lines.
class DayStandIn : public QWidget {
  public:
    // The model goes unused, but the parameter stays because pageOf() makes its pages from a model
    // and a parent.
    DayStandIn(Model*, QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_title = new QLabel(QStringLiteral("Пятница, 8 марта"), this);
        layout->addWidget(m_title);
        layout->addWidget(new QLabel(QStringLiteral("Здесь будет страница дня."), this));
    }
    // Only the title follows the text size here; the second line keeps the font it inherits.
    void setMetrics(const WorkspaceSize& size) { m_title->setFont(size.font(24, QFont::Bold)); }

  private:
    QLabel* m_title;
};

// Fills the week around Friday, 8 March 2024: two closed days with reviews, an intention for the
// Friday, and a week record keyed by its Monday, 2024-03-04. The tasks are mixed on purpose, three
// without a date, one for the Friday and one for the next Monday with a person, so the pages have
// something to show.
std::unique_ptr<Model> sample() {
    QList<Entry> records{
        dayRecord(key("2024-03-04"),
                  {{"closed", key("yes")}, {"review", QStringLiteral("Тихое начало недели")}}),
        dayRecord(key("2024-03-06"),
                  {{"closed", key("yes")},
                   {"review", QStringLiteral("Закончил черновик и погулял у реки")}}),
        dayRecord(key("2024-03-08"), {}, QStringLiteral("Спокойно довести выпуск до конца")),
        stored(Entry(Kind::week, key("2024-03-04"), key("2024-03-04")), {},
               QStringLiteral("Меньше встреч, больше тишины")),
        task(QStringLiteral("Отправить макет Юне"), key("2024-03-08")),
        task(QStringLiteral("Позвонить в мастерскую")),
        task(QStringLiteral("Идея для обложки")),
        task(QStringLiteral("Купить билеты на выставку")),
        task(QStringLiteral("Вернуть книгу"), key("2024-03-11"),
             {{"person", QStringLiteral("Тимша")}}),
    };
    auto model = journal(records);
    model->setRoot(QStringLiteral("/home/ilvar/Дневник"));
    return model;
}
} // namespace

// Two themes, two sizes and three pages make twelve pictures.
TEST_F(ShellTest, RenderWorkspaces) {
    auto model = sample();
    const struct {
        Page::Value page;
        const char* name;
    } pages[] = {{Page::today, "today"}, {Page::inbox, "inbox"}, {Page::projects, "projects"}};
    const QSize sizes[] = {{1280, 800}, {760, 584}};
    for (int theme : {1, 2}) {
        Appearance::shared().setTheme(theme);
        for (const QSize& size : sizes) {
            for (const auto& p : pages) {
                // A new workspace for each picture, so no scroll position or page carries over;
                // only the model is shared, which is why go() is called every time.
                Workspace space(model.get(), pageOf<DayStandIn>());
                // No root stands around the workspace to hand down metrics, so they are set by
                // hand and must agree with the resize below.
                space.setMetrics(WorkspaceSize{double(size.width()), double(size.height()), 0});
                space.resize(size);
                space.show();
                model->go(p.page);
                settle();
                const QImage image = space.grab().toImage();
                ASSERT_FALSE(image.isNull());
                // The image is measured in device pixels: at a ratio of 2 it would be 2560 by 1600
                // for a view of 1280 by 800.
                EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
                // Page, size and theme all go into the name, as in
                // workspace-inbox-760x584-dark.png, so that no picture overwrites another.
                const QString file = renderPath(QStringLiteral("workspace-%1-%2x%3-%4.png")
                                                    .arg(QString::fromLatin1(p.name))
                                                    .arg(size.width())
                                                    .arg(size.height())
                                                    .arg(theme == 1 ? "light" : "dark"));
                EXPECT_TRUE(image.save(file)) << file.toStdString();
            }
        }
    }
    // The appearance is shared by the whole process, so the light theme is put back for the tests
    // that follow.
    Appearance::shared().setTheme(1);
}

TEST_F(ShellTest, RenderTheExampleDayAtTheLargestTextSize) {
    Model model;
    model.startDemo();
    Defaults::shared().set(QStringLiteral("zoom"), 5);
    Defaults::shared().set(QStringLiteral("expandedTools"), true);
    Workspace space(&model, pageOf<DayStandIn>());
    // The zoom is given twice, in the stored setting above and in these metrics, because no root
    // is here to carry it from one to the other.
    space.setMetrics(WorkspaceSize{1280, 800, 5});
    space.resize(1280, 800);
    space.show();
    settle();
    const QImage image = space.grab().toImage();
    EXPECT_TRUE(image.save(renderPath(QStringLiteral("workspace-demo-1280x800-zoom5.png"))));
}
