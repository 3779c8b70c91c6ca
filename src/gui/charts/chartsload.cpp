// Finding the charts window: linked in, or the module beside the program or where it is
// installed.
#include "gui/charts/chartswindow.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

TChartsWindow* ChartsWindow = nullptr;

namespace {

TMakeCharts& Maker() {
    static TMakeCharts make = nullptr;
    return make;
}

} // namespace

void RegisterCharts(TMakeCharts make) {
    Maker() = make;
}

TMakeCharts ChartsMaker(std::string& error) {
    if (Maker())
        return Maker();
    // Loading the module runs its registration.
    const QString dir = QCoreApplication::applicationDirPath();
    QString failed;
    for (const QString& at : {dir, dir + QStringLiteral("/" ABITRON_MODULE_DIR)}) {
        QLibrary module(at + QStringLiteral("/abitron-charts"));
        if (module.load() && Maker())
            return Maker();
        if (failed.isEmpty())
            failed = module.errorString();
    }
    error = failed.toStdString();
    return nullptr;
}
