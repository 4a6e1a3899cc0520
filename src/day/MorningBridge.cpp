// The morning card over the day page and the first-day form.
#include "day/MorningBridge.h"

#include "design/Color.h"
#include "design/Modifiers.h"
#include "design/PlainButton.h"
#include "design/RowButton.h"
#include "design/ShownText.h"
#include "design/Surface.h"
#include "design/SymbolLabel.h"
#include "design/TextBlock.h"
#include "design/ThemedPalette.h"
#include "language/L.h"
#include "model/Defaults.h"
#include "model/Model.h"
#include "storage/Keys.h"

#include <QLabel>
#include <QVBoxLayout>

// Builds one card with two optional parts, a letter and a welcome after a pause, and lets sync()
// decide what is visible. sync() asks the model for both, hides the card when neither exists, and
// otherwise fills the header and the unfolded parts. The fold state lives in the model as a day
// key, so the widget holds only the size and the day its letter link leads to. The links ask the
// model to change the day or the page.
MorningBridge::MorningBridge(Model* model, QWidget* parent) : QWidget(parent), m_model(model) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_card = new Surface(Color::mint, 13, this);
    outer->addWidget(m_card);
    // The cast is unchecked: it relies on Surface having a QVBoxLayout as its layout.
    auto* column = static_cast<QVBoxLayout*>(m_card->layout());
    column->setSpacing(9);

    m_header = new RowButton(Qt::Horizontal, m_card);
    setForeground(m_header, Color::greenInk);
    m_title = new SymbolLabel(QStringLiteral("envelope"), QString(), m_header);
    m_chevron = new SymbolLabel(QStringLiteral("chevron.down"), QString(), m_header);
    // The title takes the spare width, which pushes the chevron to the far end.
    m_header->add(m_title, 1);
    m_header->add(m_chevron);
    connect(m_header, &RowButton::clicked, this, [this] { toggleFold(); });
    column->addWidget(m_header);

    m_letter = textBlock(m_card, true);
    column->addWidget(m_letter);
    m_letterLink = new PlainButton(QString(), m_card);
    secondaryLink(m_letterLink);
    connect(m_letterLink, &QPushButton::clicked, this, [this] {
        // The key is read at click time, so the link leads to the letter that the last sync()
        // showed.
        const auto day = Date::parse(m_letterDay);
        if (m_model && day) m_model->change(*day);
    });
    column->addWidget(m_letterLink, 0, Qt::AlignLeft);

    m_pauseText = textBlock(m_card);
    column->addWidget(m_pauseText);
    m_restartLink = new PlainButton(QString(), m_card);
    secondaryLink(m_restartLink);
    connect(m_restartLink, &QPushButton::clicked, this, [this] {
        if (m_model) m_model->go(Page::restart);
    });
    column->addWidget(m_restartLink, 0, Qt::AlignLeft);
    sync();
}

void MorningBridge::setMetrics(const WorkspaceSize& size) {
    // An equal size returns early and spares a full sync().
    if (size == m_size) return;
    m_size = size;
    sync();
}

// Compares the stored key with the viewed day, so a card folded on one day is open again on
// another.
bool MorningBridge::folded() const {
    return m_model && m_model->foldedMorning() == m_model->date().key();
}

void MorningBridge::toggleFold() {
    if (!m_model) return;
    const QString key = m_model->date().key();
    // Only one key is kept: folding a second day replaces the first, and an empty string marks the
    // card as unfolded. The new look appears when sync() runs.
    m_model->setFoldedMorning(m_model->foldedMorning() == key ? QString() : key);
}

void MorningBridge::sync() {
    if (!m_model) return;
    // With hints off the model is not asked about a pause at all.
    const bool pause = Defaults::shared().tips() && m_model->returnAfterPause();
    const auto letter = m_model->morningLetter();
    setVisible(pause || letter);
    if (!pause && !letter) return;

    const bool isFolded = folded();
    m_title->setFont(m_size.font(15, QFont::DemiBold));
    // When both parts exist, the pause gives the header its symbol and title, and the letter still
    // appears beneath it.
    m_title->setSymbol(pause ? QStringLiteral("sunrise") : QStringLiteral("envelope"));
    m_title->setText(pause ? L("С возвращением") : L("Записка себе"));
    m_chevron->setFont(m_size.font(12));
    m_chevron->setSymbol(isFolded ? QStringLiteral("chevron.right")
                                  : QStringLiteral("chevron.down"));
    m_header->setAccessibleDescription(isFolded ? L("Свёрнуто") : L("Развёрнуто"));

    // The letter's text and link both depend on a day key that parses, because the link names that
    // date and opens it.
    const std::optional<Date> letterDay =
        letter ? Date::parse(letter->dayKey()) : std::optional<Date>();
    const bool showLetter = !isFolded && letterDay;
    m_letterDay = letterDay ? letter->dayKey() : QString();
    m_letter->setVisible(showLetter);
    m_letterLink->setVisible(showLetter);
    if (showLetter) {
        m_letter->setFont(m_size.font(14));
        // Shown exactly as stored, untrimmed.
        m_letter->setText(shownPart(letter->get(Key::toSelf)));
        m_letterLink->setText(
            L("Из дневника за %@", letterDay->displayDate(QStringLiteral("d MMM yyyy"))));
    }
    const bool showPause = !isFolded && pause;
    // Visibility is set on each pass, also when folded, so parts left from an earlier day or an
    // open card disappear.
    m_pauseText->setVisible(showPause);
    m_restartLink->setVisible(showPause);
    if (showPause) {
        m_pauseText->setFont(m_size.font(14));
        m_pauseText->setText(
            L("Можно начать с сегодняшнего дня. Пропущенные дни останутся пустыми."));
        m_restartLink->setText(L("Перезапуск · 10 мин"));
    }
}
