// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace tq::ui {

class ClickableLabel;

// frmInfo: the modal info window. The main window loads it hidden once, writes the version line
// into LV, shows it through Info() and discards it when it closes itself; "&OK" only hides it,
// so the line it shows survives between showings. A click on the picture switches LV between
// the version line and the contact line.
class frmInfo : public QDialog {
    Q_OBJECT

public:
    explicit frmInfo(QWidget* owner);

    // 1 while LV shows the contact line.
    int InfoToggle = 0;
    // What LV showed before the contact line replaced it.
    QString SavedLine;
    QString ContactLine;

    QLabel* LV = nullptr;

    // Every showing opens centred over the owner.
    void setVisible(bool visible) override;

private:
    void Form_Load();
    void Picture1_Click();

    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;
    QFrame* Frame4 = nullptr;
    QFrame* Frame5 = nullptr;
    QLabel* LN = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    ClickableLabel* Picture1 = nullptr;
    QPushButton* cOk = nullptr;
};

}  // namespace tq::ui
