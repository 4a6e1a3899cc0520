// The section host: page header, page view, shared view state and the list kit.
#include "sections/Sections.h"

#include "language/AppLanguage.h"
#include "design/Fonts.h"
#include "design/FormAction.h"
#include "language/L.h"
#include "design/Landscape.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "model/Model.h"
#include "sections/SectionList.h"
#include "sections/RestartPage.h"
#include "sections/ReviewPage.h"
#include "sections/SectionRow.h"
#include "design/ClampedLabel.h"
#include "design/SettingsLink.h"

#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kBannerSpacing = 8;
constexpr int kSubtitleLines = 3;
} // namespace

Sections::Sections(Model* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_page(model ? model->page() : Page(Page::inbox)) {
    build();
    connect(&AppLanguage::shared(), &AppLanguage::codeChanged, this, &Sections::retranslate);
    retranslate();
}

void Sections::retranslate() {
    m_header->setText(m_page.label());
    if (m_settingsLink) m_settingsLink->setText(L("Настройки…"));
    if (m_placeholder) m_placeholder->setText(L("Эта страница ещё не готова."));
}

void Sections::build() {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setAlignment(Qt::AlignTop);

    // The period pages bring their own header; every other page opens with its title.
    m_header = new QLabel(this);
    m_header->setWordWrap(true);
    m_column->addWidget(m_header);

    switch (m_page) {
    case Page::settings: {
        m_settingsLink = new FormAction(QString(), FormDesign::secondary, this);
        connect(m_settingsLink, &QAbstractButton::clicked, this,
                [] { SettingsLink::shared().open(); });
        m_column->addWidget(m_settingsLink, 0, Qt::AlignLeft);
        break;
    }
    case Page::review:
        m_column->addWidget(new ReviewPage(this, this));
        break;
    case Page::restart:
        m_column->addWidget(new RestartPage(this, this));
        break;
    case Page::today:
    case Page::focus:
        break; // never shown through the host
    default:
        m_column->addWidget(placeholder());
        break;
    }
    setMetrics(m_size);
}

QWidget* Sections::placeholder() {
    // The page's own view is not part of this version; say so rather than show a blank.
    m_placeholder = new ClampedLabel(QString(), 0, this);
    sub(m_placeholder);
    return m_placeholder;
}

void Sections::setMetrics(const WorkspaceSize& size) {
    m_size = size;
    m_column->setSpacing(int(std::lround(size.sectionGap())));
    m_header->setFont(size.font(24, QFont::Bold));
    emit metricsChanged(size);
}

void Sections::showMore() {
    m_limit += pageRows;
    emit limitChanged(m_limit);
}

FormAction* Sections::add(const QString& title, Kind kind) {
    auto* button = new FormAction(title, FormDesign::primary, this);
    button->setSymbol(QStringLiteral("plus"));
    connect(button, &QAbstractButton::clicked, this, [this, kind] {
        if (m_model) m_model->setPanel(Panel(Panel::edit, Entry(kind, QString())));
    });
    return button;
}

std::optional<QString> Sections::moreText(qsizetype count) const {
    if (m_limit >= count) return std::nullopt;
    return L("Показать ещё · осталось %@", QString::number(count - m_limit));
}

PlainButton* Sections::more(qsizetype count) {
    if (!moreText(count)) return nullptr;
    auto* link = new PlainButton(*moreText(count), this);
    secondaryLink(link);
    connect(link, &QAbstractButton::clicked, this, &Sections::showMore);
    connect(this, &Sections::limitChanged, link, [this, link, count] {
        const std::optional<QString> text = moreText(count);
        link->setVisible(text.has_value());
        if (text) link->setText(*text);
    });
    return link;
}

Landscape* Sections::banner(const QString& title, const QString& subtitle) {
    auto* band = new Landscape(false, m_size.hero(), true, this);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kBannerSpacing);
    auto* titleLabel = new ClampedLabel(title, 0, content);
    layout->addWidget(titleLabel);
    ClampedLabel* subtitleLabel = nullptr;
    if (!subtitle.isEmpty()) {
        subtitleLabel = new ClampedLabel(subtitle, kSubtitleLines, content);
        layout->addWidget(subtitleLabel);
    }
    band->setContent(content);
    auto apply = [band, content, titleLabel, subtitleLabel](const WorkspaceSize& size) {
        band->setBandHeight(size.hero());
        titleLabel->setFont(displayFont(21 * size.unit()));
        if (subtitleLabel) subtitleLabel->setFont(size.font(14));
        content->setMaximumWidth(int(std::floor(size.textMeasure())));
    };
    apply(m_size);
    connect(this, &Sections::metricsChanged, band, apply);
    return band;
}

SectionRow* Sections::row(const Entry& entry) {
    auto* row = new SectionRow(m_model, entry, this);
    row->setMetrics(m_size);
    connect(this, &Sections::metricsChanged, row, &SectionRow::setMetrics);
    return row;
}

SectionList* Sections::list(const QList<Entry>& entries) {
    auto* list = new SectionList(this, this);
    list->setEntries(entries);
    return list;
}
