#pragma once

#include "ui/form/Forms.h"

#include <functional>
#include <map>
#include <utility>

namespace stages {

// Which window(s) each stage button opens, by (level, button). A button with no entry does
// nothing at all.
class StageTable {
public:
    using Launcher = std::function<void()>;
    void add(int level, int button, Launcher launcher) { m_launchers[{level, button}] = std::move(launcher); }
    void remove(int level, int button) { m_launchers.erase({level, button}); }
    Launcher find(int level, int button) const {
        auto it = m_launchers.find({level, button});
        return it == m_launchers.end() ? Launcher() : it->second;
    }

private:
    std::map<std::pair<int, int>, Launcher> m_launchers;
};

// The game's table, filled with every stage built so far.
StageTable& stageTable();

// Each level adds its stages.
void addPracticeStages(StageTable& table);
void addBeginnerStages(StageTable& table);
void addIntermediateStages(StageTable& table);
void addAdvancedStages(StageTable& table);
void addExpertStages(StageTable& table);
void addFinalStages(StageTable& table);

// The bonus menu's items, by index 1 to 3: what each opens.
using BonusTable = std::map<int, StageTable::Launcher>;
BonusTable& bonusTable();
void addBonusStages(BonusTable& table);

// A launcher that shows form T, loading it first when needed.
template <class T> StageTable::Launcher showForm() {
    return [] { ui::forms().get<T>().show(); };
}

} // namespace stages
