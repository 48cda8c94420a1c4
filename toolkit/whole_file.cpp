// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {
namespace {

FileFault Fault(FileFault::Kind kind, QString reason = {}) { return {kind, std::move(reason)}; }

// What a file device's error was: Qt reports a full disk (ENOSPC) as a resource error.
FileFault DeviceFault(const QFileDevice &file) {
  return Fault(file.error() == QFileDevice::ResourceError ? FileFault::Kind::NoSpace
                                                          : FileFault::Kind::Other,
               file.errorString());
}

// A name that exists but is no regular file: a folder, or a FIFO, a device or a socket.
FileFault NotRegular(const QString &fileName) {
  const QFileInfo info(fileName);
  if (info.isDir())
    return Fault(FileFault::Kind::Folder);
  if (info.exists() && !info.isFile())
    return Fault(FileFault::Kind::NotAFile);
  return {};
}

} // namespace

FileFault WriteWholeFile(const QString &fileName, const std::function<bool(QIODevice &)> &write) {
  if (FileFault fault = NotRegular(fileName); fault.Failed())
    return fault;
  const bool existed = QFileInfo::exists(fileName);
  FileFault fault = [&] {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
      return DeviceFault(file);
    // What `write` leaves in the file's buffer reaches the file system only at the flush,
    // and a flush that fails there (a full disk) leaves an error that commit() does not
    // see: flush first, and commit only what was written whole.
    const bool written = write(file);
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
      FileFault why = DeviceFault(file);
      if (file.error() == QFileDevice::NoError) // `write` gave up on its own
        why.kind = FileFault::Kind::Other;
      file.cancelWriting(); // the temporary file goes with `file`
      return why;
    }
    // Some file systems (a network's) report a write's failure only when the data reach
    // the disk, which commit() does not ask about.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
      const int error = errno;
      file.cancelWriting();
      return Fault(error == ENOSPC || error == EDQUOT ? FileFault::Kind::NoSpace
                                                      : FileFault::Kind::Other,
                   QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!file.commit())
      return DeviceFault(file);
    return FileFault{};
  }();
  fault.existed = existed;
  return fault;
}

FileFault WriteWholeFile(const QString &fileName, const QByteArray &bytes) {
  return WriteWholeFile(fileName,
                        [&](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

FileReading ReadWholeFile(const QString &fileName, qint64 largest) {
  if (FileFault fault = NotRegular(fileName); fault.Failed())
    return {{}, fault};
  // Opened without waiting, then looked at through the descriptor: the name may have been
  // given to a FIFO since it was looked at by name.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    QFile named(fileName);
    named.open(QIODevice::ReadOnly); // for the system's words
    return {{}, Fault(FileFault::Kind::CannotOpen, named.errorString())};
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return {{},
            Fault(S_ISDIR(status.st_mode) ? FileFault::Kind::Folder : FileFault::Kind::NotAFile)};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return {{}, DeviceFault(file)};
  }
  if (file.size() > largest)
    return {{}, Fault(FileFault::Kind::TooLarge)};
  QByteArray bytes = file.read(largest + 1);
  if (bytes.size() > largest)
    return {{}, Fault(FileFault::Kind::TooLarge)};
  if (file.error() != QFileDevice::NoError)
    return {{}, DeviceFault(file)};
  return {std::move(bytes), {}};
}

} // namespace toolkit
