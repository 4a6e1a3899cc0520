#pragma once
// A titled group that shows its content only when expanded; collapsed at first. The title and
// its chevron take the group's foreground and font.

#include <QWidget>

class QToolButton;
class QVBoxLayout;

class Disclosure : public QWidget {
    Q_OBJECT
  public:
    explicit Disclosure(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    /// The content's own layout; children added here show only while expanded.
    QVBoxLayout* content() const { return m_layout; }
    QToolButton* header() const { return m_header; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void refresh();
    QToolButton* m_header;
    QWidget* m_body;
    QVBoxLayout* m_layout;
    bool m_expanded = false;
};
