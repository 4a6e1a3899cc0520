// The About window's content.
#include "shell/About.h"

#include "design/ShellSizes.h"
#include "model/Follower.h"
#include "model/ProjectLinks.h"

#include "design/AboutOpener.h"

#include "Version.h"
#include "design/AppIcon.h"
#include "design/Color.h"
#include "design/Desktop.h"
#include "design/Divider.h"
#include "design/Fonts.h"
#include "design/FormDesign.h"
#include "design/Landscape.h"
#include "design/SpacedText.h"
#include "design/Symbols.h"
#include "design/ThemedPalette.h"
#include "design/WindowKeys.h"
#include "language/L.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

/// A link row: the label and an arrow in the accent colour; opens its page in the browser.
class AboutLink : public QAbstractButton {
  public:
    // The fixed size policy holds the row to sizeHint(), so the clickable area ends with the
    // arrow. The click handler reads m_target when it runs, so it opens the address from the
    // latest set().
    AboutLink(const QString& label, const QUrl& target, QWidget* parent) : QAbstractButton(parent) {
        setFont(FormDesign::label());
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        set(label, target);
        connect(this, &QAbstractButton::clicked, this,
                [this] { Desktop::shared().openUrl(m_target); });
    }

    // Called by the constructor and again on each language change. A new label changes the width,
    // so the layout has to be told through updateGeometry(); update() alone would repaint at the
    // old size.
    void set(const QString& label, const QUrl& target) {
        setText(label);
        m_target = target;
        setToolTip(target.toString());
        setAccessibleName(label);
        updateGeometry();
        update();
    }
    QUrl target() const { return m_target; }

    // Reserves exactly what paintEvent() draws: label, gap and arrow, rounded up so that no
    // fraction is cut off. A sum of 92.3 gives 93. The height is at least aboutLinkHeight and
    // grows with a taller font.
    QSize sizeHint() const override {
        const QFontMetricsF fm(font());
        const double width =
            fm.horizontalAdvance(text()) + ShellSizes::aboutLinkSpacing + arrowSide();
        return QSize(int(std::ceil(width)),
                     std::max(ShellSizes::aboutLinkHeight, int(std::ceil(fm.height()))));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color = Color::greenInk.resolved();
        const QFontMetricsF fm(font());
        const double textWidth = fm.horizontalAdvance(text());
        p.setPen(color);
        p.setFont(font());
        // The extra unit leaves room for rounding in the measured width. The arrow is still placed
        // from textWidth itself, so the gap stays as sizeHint() counted it.
        p.drawText(QRectF(0, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        const double side = arrowSide();
        // The arrow is centred vertically: in a row 20 high, a side of 9 starts at 5.5.
        Symbols::paint(
            p, QStringLiteral("arrow.up.right"),
            QRectF(textWidth + ShellSizes::aboutLinkSpacing, (height() - side) / 2, side, side),
            color, 1.2);
    }

  private:
    // Shared by sizeHint() and paintEvent(), so the space reserved and the arrow drawn cannot
    // drift apart.
    static double arrowSide() { return Symbols::side(systemFont(11, QFont::Medium)); }

    QUrl m_target;
};

const QString AboutView::windowID = QStringLiteral("about");

QString AboutView::versionLine(const std::optional<QString>& version,
                               const std::optional<QString>& build) {
    const QString dash = QStringLiteral("–");
    return L("Версия %@ · сборка %@", version.value_or(dash), build.value_or(dash));
}

// Hands out a reference to the same function object that the settings form's About button calls,
// so setting the opener here serves both.
std::function<void()>& AboutView::opener() {
    return aboutOpener();
}

void AboutView::open() {
    // Calling an empty std::function throws, so the opener is tested first and nothing happens
    // when none is set.
    if (opener()) opener()();
}

// Lays out the widgets with their texts still empty, then lets sync() fill them. sync() writes to
// the labels and links, so it must come after they are made.
AboutView::AboutView(QWidget* parent) : QWidget(parent) {
    setFont(FormDesign::body());
    setForeground(this, Color::ink);
    setTint(this, Color::greenInk);
    setFixedWidth(ShellSizes::aboutContentWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    closeWindowOnKeys(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(FormDesign::inset), int(FormDesign::inset),
                               int(FormDesign::inset), int(FormDesign::inset));
    column->setSpacing(int(FormDesign::gap));
    // Ties the view's size to the layout's size hint, so the height follows the texts as they grow
    // or shrink with the language.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* header = new Landscape(false, 116, false);
    auto* headerRow = new QWidget;
    auto* row = new QHBoxLayout(headerRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* icon = new AppIcon(58);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(4);
    auto* name = new QLabel(QStringLiteral("Ombrina Day"));
    name->setFont(FormDesign::title());
    names->addWidget(name);
    m_version = new QLabel;
    m_version->setFont(systemFont(13));
    // Lets the user select the version line with the mouse and copy it.
    m_version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    names->addWidget(m_version);
    row->addLayout(names);
    row->addStretch();
    header->setContent(headerRow);
    // The column's inner width, with the inset taken off on both sides: a content width of 400 and
    // an inset of 20 would leave 360.
    header->setFixedWidth(ShellSizes::aboutContentWidth - 2 * int(FormDesign::inset));
    column->addWidget(header);

    auto* intro = new QVBoxLayout;
    intro->setSpacing(9);
    m_description = new SpacedText(QString(), 2);
    intro->addWidget(m_description);
    m_site = new AboutLink(ProjectLinks::host(), ProjectLinks::website(), this);
    intro->addWidget(m_site);
    column->addLayout(intro);

    column->addWidget(new Divider(Qt::Horizontal));

    auto* principle = new QVBoxLayout;
    principle->setSpacing(9);
    m_heading = new QLabel;
    m_heading->setFont(systemFont(16, QFont::DemiBold));
    m_heading->setWordWrap(true);
    principle->addWidget(m_heading);
    m_principle = new SpacedText(QString(), 2);
    principle->addWidget(m_principle);
    m_essay = new AboutLink(ProjectLinks::fileOverAppLabel(), ProjectLinks::fileOverApp(), this);
    principle->addWidget(m_essay);
    column->addLayout(principle);

    // A wrapped text's height depends on its width, so both paragraphs get the column's inner
    // width before sync() fills them and measures the view.
    for (QWidget* text : {static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_principle)})
        text->setFixedWidth(ShellSizes::aboutContentWidth - 2 * int(FormDesign::inset));

    auto* follower = new Follower(this, [this] { sync(); });
    follower->followLanguage();
    sync();
}

// The version and build come from compile-time string literals, so both values are present here
// and the dash of versionLine() is not used.
void AboutView::sync() {
    m_version->setText(versionLine(QStringLiteral(OMBRINA_VERSION), QStringLiteral(OMBRINA_BUILD)));
    m_description->setPlainText(
        L("Ombrina Day — личный дневник и планировщик для Mac. Омбрина — это намерение, с которым "
          "вы начинаете день. Утром выберите до трёх главных дел. Вечером запишите, что хочется "
          "запомнить."));
    m_heading->setText(L("Ваши записи остаются у вас"));
    m_principle->setPlainText(
        L("В основе Ombrina Day лежит принцип File over app. Дневник хранится на вашем Mac в "
          "выбранной папке. Файлы Markdown можно читать и редактировать в любом текстовом "
          "редакторе."));
    // The links are set again with the other texts, so their labels, tooltips and accessible names
    // are renewed together.
    m_site->set(ProjectLinks::host(), ProjectLinks::website());
    m_essay->set(ProjectLinks::fileOverAppLabel(), ProjectLinks::fileOverApp());
    // Last, because the size can be worked out only after all texts are in place.
    adjustSize();
}

// The colour is resolved at each paint, so a repaint after a switch of appearance uses the paper
// colour then in effect.
void AboutView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Color::paper.resolved());
}
