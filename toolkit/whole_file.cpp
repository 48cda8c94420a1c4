// SPDX-FileCopyrightText: 2026 Intersección Inversa developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/whole_file.h"

#include <QBuffer>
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

// Every byte into the file: a write that takes only part of them is followed by another
// for the rest, which on a full disk fails and says why. False when not all were written.
bool WriteAll(QFileDevice &file, const QByteArray &bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const qint64 taken = file.write(bytes.constData() + done, bytes.size() - done);
    if (taken <= 0)
      return false;
    done += taken;
  }
  return true;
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
  // The whole content first, in memory: the writers handed the file (Qt's PDF and image
  // writers among them) do not all look at what a write answers, and on a disk that fills
  // a write may take part of its bytes and say nothing of the rest.
  QBuffer content;
  content.open(QIODevice::WriteOnly);
  if (!write(content))
    return Fault(FileFault::Kind::Other);
  const QByteArray &bytes = content.data();
  FileFault fault = [&] {
    QSaveFile file(fileName);
    // Unbuffered, every write reaches the file system at once and says what it took.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      return DeviceFault(file);
    if (!WriteAll(file, bytes) || !file.flush() || file.error() != QFileDevice::NoError) {
      FileFault why = DeviceFault(file);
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
