#pragma once
// The system's own words about a failure, folded away behind "Показать подробности": the
// message above them is the one the user reads.

#include <QWidget>

class PlainButton;
class QLabel;

class ErrorDetails : public QWidget {
    Q_OBJECT
  public:
    explicit ErrorDetails(QWidget* parent = nullptr);

    /// The words behind the button; the whole thing hides while they are empty. New words
    /// start folded.
    void setDetails(const QString& details);
    const QString& details() const { return m_details; }

    PlainButton* toggle() const { return m_toggle; }
    QLabel* text() const { return m_text; }

  private:
    void sync();

    QString m_details;
    bool m_open = false;
    PlainButton* m_toggle;
    QLabel* m_text;
};
