#pragma once

// Reading a file that a user or another program named, and writing to a descriptor: only a regular
// file is opened, and only so much of it is read. A FIFO, a device or a socket is never opened
// (opening a FIFO waits for a writer, opening a serial device already changes its lines), and a
// file that grows without end (a link to /dev/zero) cannot fill the memory.

#include <QByteArray>
#include <QString>

namespace velmar::common {

struct RegularFileRead {
    enum class Failure {
        None,        // read: `bytes` holds what was asked for
        Missing,     // no such file, or a part of its path is no folder
        Folder,      // a folder
        NotRegular,  // a FIFO, a device or a socket
        CannotRead,  // refused by the system, or a read error: `error`
    };
    Failure failure = Failure::None;
    int error = 0;     // the errno behind Missing, Folder and CannotRead
    QByteArray bytes;  // at most the limit asked for

    bool ok() const { return failure == Failure::None; }
};

// Where a read starts: at the file's first byte, or `limit` bytes before its end.
enum class ReadFrom { Start, End };

// At most `limit` bytes of the regular file `path` (the system's bytes for its name, which
// need not be UTF-8), through symbolic links. A caller that must tell a file too large asks
// for one byte more than it takes.
RegularFileRead read_regular_file(const QByteArray& path, qint64 limit,
                                  ReadFrom from = ReadFrom::Start);

// At most `limit` bytes from the descriptor `fd` as they come, up to its end; the errno of a
// failed read, or 0.
int read_up_to(int fd, qint64 limit, QByteArray& out);

// Writes all of `bytes` to the descriptor `fd`, as many writes as it takes; the errno of the
// write that failed (EIO for a device that takes nothing and says nothing), or 0.
int write_all(int fd, const QByteArray& bytes);

// The system's words for an errno value ("No such file or directory").
QString system_reason(int error);

}  // namespace velmar::common
