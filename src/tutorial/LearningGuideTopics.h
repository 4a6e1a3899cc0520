#pragma once
// The topic list of the tutorial browser: the lessons in order under their group headings, the
// lesson shown highlighted and kept in view.

#include <QAbstractButton>
#include <QList>
#include <QScrollArea>

class QLabel;
class SymbolView;

/// One row of the list: the lesson's symbol and name; the whole row takes the click.
class LearningGuideTopic : public QAbstractButton {
    Q_OBJECT
  public:
    explicit LearningGuideTopic(QWidget* parent = nullptr);

    void setLesson(const QString& symbol, const QString& name);
    QString name() const;
    /// The row of the lesson shown: semibold white on pine.
    void setCurrent(bool current);
    bool current() const { return isChecked(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The check state follows the lesson shown, never the click itself.
    void nextCheckState() override {}

  private:
    SymbolView* m_symbol;
    QLabel* m_name;
};

class LearningGuideTopics : public QScrollArea {
    Q_OBJECT
  public:
    explicit LearningGuideTopics(QWidget* parent = nullptr);

    /// Brings the texts up to the lesson table of the interface language and highlights the
    /// lesson at `current`.
    void sync(qsizetype current);
    /// Scrolls the least needed to show the row of the lesson shown.
    void revealCurrent();

    LearningGuideTopic* row(qsizetype index) const { return m_rows.at(index); }
    qsizetype rowCount() const { return m_rows.size(); }
    /// The heading shown before the lesson at `index`, or null when it starts no group.
    QLabel* heading(qsizetype index) const;

  signals:
    void chosen(qsizetype index);

  private:
    QList<LearningGuideTopic*> m_rows;
    QList<QLabel*> m_headings; ///< one per lesson; null where no group starts
    qsizetype m_current = 0;
};
