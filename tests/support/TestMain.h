#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Each test class registers itself here; the folder's one executable runs them all.
namespace testing {

using Factory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char* name, Factory factory);

} // namespace testing

#define RUVO_TEST(Class)                                                                                     \
    static const int ruvoTestRegistered_##Class =                                                            \
        testing::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
