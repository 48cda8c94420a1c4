// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files written whole or not at all, and read whole or not at all.
//
// Writing: the bytes go to a temporary file beside the target, which takes the target's
// name only when every byte has reached the file system (the buffer flushed and no error
// pending), so a full disk, a quota, an I/O error or a lost folder never leaves half a file
// where a good one stood: the old file stays byte for byte.
//
// Reading: only a regular file is read. A FIFO, a device, a socket or a folder is refused
// before anything is read from it, and opening never waits on one (a FIFO with no writer
// would hold the program until something wrote to it).
//
// The faults are kinds with the system's own reason beside them: the words a user reads
// are the caller's.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace toolkit {

struct FileFault {
  enum class Kind {
    None,
    Folder,     // the name is a folder's
    NotAFile,   // a FIFO, a device or a socket
    NoSpace,    // the file system is full
    TooLarge,   // reading: the file holds more than the bound
    CannotOpen, // reading: missing, or not ours to read; see `reason`
    Other,      // see `reason`
  };
  Kind kind = Kind::None;
  QString reason;       // the system's words, where it gave any
  bool existed = false; // writing: a file stood under the name before

  bool Failed() const { return kind != Kind::None; }
};

// Hands `write` a device to fill, held in memory and then written whole; `write` answers
// whether it wrote all it meant to.
FileFault WriteWholeFile(const QString &fileName, const std::function<bool(QIODevice &)> &write);

FileFault WriteWholeFile(const QString &fileName, const QByteArray &bytes);

struct FileReading {
  QByteArray bytes;
  FileFault fault;
};

// The whole of a regular file of at most `largest` bytes. A file still growing, or one
// that says less than it holds, is read one byte past the bound at most.
FileReading ReadWholeFile(const QString &fileName, qint64 largest);

} // namespace toolkit
