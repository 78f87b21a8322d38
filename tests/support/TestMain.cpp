#include "TestMain.h"

#include "ui/Style.h"

#include <QApplication>
#include <QTest>

#include <map>
#include <string>

namespace {

std::map<std::string, testing::Factory>& registry() {
    static std::map<std::string, testing::Factory> tests;
    return tests;
}

} // namespace

int testing::registerTest(const char* name, Factory factory) {
    registry().emplace(name, std::move(factory));
    return 0;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::applyLook(app);
    int failed = 0;
    for (auto& [name, factory] : registry()) {
        auto test = factory();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
