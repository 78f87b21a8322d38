#pragma once

#include "core/ruvo.h"
#include "ui/form/Form.h"
#include "ui/form/Forms.h"

#include <array>

namespace shell {

// The main window: the level list, the five stage buttons and the menus. Its registry name is
// "main".
class MainForm : public ui::Form, public ruvo::MainWindowHooks {
public:
    MainForm();
    ~MainForm() override;

    ui::Label* Label1;
    ui::Label* Label3;
    ui::ComboBox* Combo1;
    ui::Button* Command1;
    ui::Button* Command2;
    ui::Button* Command3;
    ui::Button* Command4;
    ui::Button* Command5;

    ui::Menu* mnuFile;
    ui::Menu* mnuMaster;
    ui::Menu* mnuSeiseki;
    ui::Menu* mnuExit;
    ui::Menu* mnuHelp;
    ui::Menu* mnuMokuji;
    ui::Menu* mnuHowto;
    ui::Menu* mnuVer;
    ui::Menu* mnuMode;
    ui::Menu* mnuFuka;
    ui::Menu* mnuKnou;
    ui::Menu* mnuOmakemenu;
    std::array<ui::Menu*, 4> mnuomake{}; // indices 1 to 3
    ui::Menu* mnuomakenituite;

    std::array<ui::Button*, 5> stageButtons() const {
        return {Command1, Command2, Command3, Command4, Command5};
    }
    QString helpFile() const { return m_helpFile; }

    // MainWindowHooks
    void setStageBold(int stage) override;
    void enableStage5() override;
    void appendLevel(const QString& entry) override;
    void resetLevels() override;
    bool clearPossibleMode() const override { return mnuKnou->checked(); }
    void showMasterItem() override;

protected:
    void Form_Load() override;

private:
    // The menu rule: the level list's selection is cleared, then the window opens modally.
    template <class T> void openInformation() {
        Combo1->setListIndex(-1);
        ui::forms().get<T>().showModal();
    }
    void wireInformationWindows();
    void Combo1_Click();
    void stageButton_Click(int button);
    void Command1_MouseDown(const ui::MouseArgs& a);
    void Command3_MouseDown(const ui::MouseArgs& a);
    void mnuMokuji_Click();
    void mnuFuka_Click();
    void mnuKnou_Click();
    void mnuomake_Click(int index);
    void mnuomakenituite_Click();

    QString m_helpFile;
};

} // namespace shell
