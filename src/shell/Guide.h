#pragma once
// The one tip of the sidebar's "Первые шаги" section, chosen from the state of today and of the
// season; a click takes the user where the tip can be acted on.

#include "design/RowButton.h"

#include <QPointer>

class ClampedLabel;
class Model;
class QLabel;

class Guide : public RowButton {
    Q_OBJECT
  public:
    enum class Tip { season, weekLines, startSmall, inbox, capture, chooseTask, timeForYourself };

    explicit Guide(Model* model, QWidget* parent = nullptr);

    /// The tip for the model's real today: the first rule that holds.
    static Tip choose(const Model& model);
    /// The tip's title and explanation, in the interface language.
    static QString title(Tip tip);
    static QString text(Tip tip);
    /// What a click on the tip does.
    static void act(Model& model, Tip tip);

    Tip tip() const { return m_tip; }
    QString shownTitle() const;
    QString shownText() const;

    void setModel(Model* model);
    /// Brings the tip up to date with the model.
    void sync();

  private:
    QPointer<Model> m_model;
    Tip m_tip = Tip::season;
    QLabel* m_title;
    ClampedLabel* m_text;
};
