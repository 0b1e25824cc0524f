// Runs a test under a decimal-comma locale (de_DE.UTF-8), as on a German desktop. When the system has
// no such locale it is compiled once into a temporary folder with localedef, from the sources of the
// locales package that scripts/setup installs: a test fails, never skips, when it cannot be made.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstring>
#include <string>

namespace yz::testing {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current ? current : "C";
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && Compiled())
            std::setlocale(LC_ALL, "de_DE.UTF-8");
        const std::lconv* conv = std::localeconv();
        active_ = conv && std::strcmp(conv->decimal_point, ",") == 0;
    }
    ~DecimalCommaLocale() {
        qunsetenv("LOCPATH");
        std::setlocale(LC_ALL, saved_.c_str());
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    // Whether the process now writes 12.5 as "12,5".
    bool active() const { return active_; }
    // What a test says when the locale could not be made.
    static constexpr const char* kMissing =
        "no de_DE.UTF-8 locale, and localedef could not make one (scripts/setup installs its sources, the "
        "locales package)";

private:
    static bool Compiled() {
        static QTemporaryDir dir;
        static const bool built = [] {
            if (!dir.isValid())
                return false;
            QProcess p;
            p.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("de_DE.UTF-8"))});
            return p.waitForFinished(60000);
        }();
        if (built)
            qputenv("LOCPATH", dir.path().toLocal8Bit());
        return built;
    }

    std::string saved_;
    bool active_ = false;
};

} // namespace yz::testing
