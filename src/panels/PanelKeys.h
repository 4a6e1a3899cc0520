#pragma once
// The keyboard roles of a panel's buttons: the cancel action (Escape) and the default action
// (Return). A panel's button has neither unless it is given one here.

class QAbstractButton;
class QPushButton;

/// Escape presses `button` while its window is active, before the sheet could take the key.
void setCancelAction(QAbstractButton* button);
/// Return presses `button`.
void setDefaultAction(QPushButton* button);
/// Takes the default role from a push button (dialogs give every push button one).
void setNoKeyRole(QPushButton* button);
