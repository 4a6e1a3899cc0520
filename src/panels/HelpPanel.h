#pragma once
// The help panel: one day with the program in four short paragraphs.

#include <QWidget>

class FormAction;
class Model;
class QLabel;
class SpacedText;

class HelpPanel : public QWidget {
    Q_OBJECT
  public:
    explicit HelpPanel(Model* m, QWidget* parent = nullptr);

    /// The text as one lookup key: the four paragraphs between empty lines.
    static QString text();

    SpacedText* body() const { return m_body; }
    FormAction* doneButton() const { return m_done; }

  private:
    /// Every text again, in the interface language now in effect.
    /// Puts the texts in the interface language.
    void sync();

    QLabel* m_title;
    SpacedText* m_body;
    FormAction* m_done;
};
