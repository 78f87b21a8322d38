/*
 * Runs every registered test class in one executable: RUVO_TEST calls registerTest() during static
 * initialization, filling a map keyed by class name, and main() builds each class in name order
 * and runs it with QTest::qExec(). Function names given on the command line limit the run to the
 * classes that declare such a function.
 */
#include "TestMain.h"

#include "ui/look/Style.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTest>

#include <algorithm>

#include <map>
#include <string>

namespace {

// A function-local static exists before any registration from another file's static initializer
// uses it.
std::map<std::string, testing::Factory>& registry() {
    static std::map<std::string, testing::Factory> tests;
    return tests;
}

} // namespace

// Returns an int so the macro can initialize a static with it; emplace keeps the first factory
// registered under a name.
int testing::registerTest(const char* name, Factory factory) {
    registry().emplace(name, std::move(factory));
    return 0;
}

int main(int argc, char** argv) {
    // Set before QApplication is built, when the platform plugin is chosen; a value already in the
    // environment wins.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::applyLook(app);
    // Function names on the command line pick the classes that have them.
    QList<QByteArray> wanted;
    // Options that take a value; skipping the value keeps "out.txt" in "-o out.txt" from being
    // read as a function name. "testFoo:row" and "testFoo()" both become "testFoo".
    const QList<QByteArray> takeValue = {"-o",        "-maxwarnings", "-eventdelay",
                                         "-keydelay", "-mousedelay",  "-seed"};
    for (int i = 1; i < argc; ++i) {
        if (takeValue.contains(QByteArray(argv[i])))
            ++i;
        else if (argv[i][0] != '-')
            wanted << QByteArray(argv[i]).split(':').first().split('(').first();
    }
    int failed = 0;
    for (auto& [name, factory] : registry()) {
        auto test = factory();
        const QMetaObject* meta = test->metaObject();
        const bool has = std::any_of(wanted.begin(), wanted.end(), [meta](const QByteArray& fn) {
            // Starting at methodOffset() looks only at methods the class declares itself, not
            // QObject's.
            for (int m = meta->methodOffset(); m < meta->methodCount(); ++m)
                if (meta->method(m).name() == fn)
                    return true;
            return false;
        });
        if (!wanted.isEmpty() && !has)
            continue;
        // Each class gets the full argument list; the failure counts are summed and any failure
        // makes the exit code 1.
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
