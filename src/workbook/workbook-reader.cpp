// The workbook reader program: reads the first worksheet of one workbook for the drug import and hands
// its rows over on standard output, so that a damaged or hostile file can only end this process.
//
//   yanzhou-workbook-reader <file> <columns> <address space in MB> <seconds of CPU time>
//
// Output: the rows as AppendEncodedRow writes them, each after the byte 'R'; then 'K' when the whole
// sheet was read, or 'E' and the error text as one encoded row when the file cannot be read.
#include "workbook/WorkbookReader.h"

#include <QString>
#include <cstdio>
#include <new>
#include <sys/resource.h>

namespace {

// Limits a resource to `value`, or to the hard limit in force when that is lower already (a clinic's
// `ulimit -v`, a service's memory limit): a process may lower its hard limit but never raise it.
bool SetLimit(int resource, rlim_t value) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return false;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value)
        value = limit.rlim_max;
    limit = {value, value};
    return setrlimit(resource, &limit) == 0;
}

bool Write(const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 5)
        return 2;
    const long long megabytes = std::atoll(argv[3]);
    const long long seconds = std::atoll(argv[4]);
    // A crafted file must not leave a core file behind or take more than it is given. AddressSanitizer
    // reserves terabytes of address space for itself, so a sanitized build goes without that limit.
#ifdef __SANITIZE_ADDRESS__
    const bool limitAddressSpace = false;
#else
    const bool limitAddressSpace = true;
#endif
    if (!SetLimit(RLIMIT_CORE, 0) || megabytes <= 0 || seconds <= 0 ||
        (limitAddressSpace && !SetLimit(RLIMIT_AS, rlim_t(megabytes) << 20)) ||
        !SetLimit(RLIMIT_CPU, rlim_t(seconds)))
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int columns = std::atoi(argv[2]);
    if (columns <= 0 || columns > 256)
        return 2;

    QByteArray out;
    bool written = true;
    const auto flush = [&] {
        written = written && Write(out);
        out.clear();
    };
    QString error;
    try {
        error = yz::ReadFirstSheetRows(path, columns, {}, [&](const yz::SheetRow& row) {
            out.append('R');
            yz::AppendEncodedRow(out, row);
            if (out.size() >= (1 << 16))
                flush();
        });
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("文件内容超出可读取的范围");
    }
    if (error.isEmpty()) {
        out.append('K');
    } else {
        out.append('E');
        yz::AppendEncodedRow(out, {0, {error}});
    }
    flush();
    return written && std::fflush(stdout) == 0 ? 0 : 3;
}
