#pragma once
// The buffer parameters of one kind of database file of the Ringlark 5 Server ("Performance
// Boost"). The file pattern also names the row's section in "ServerBufferSettings.ini".
#include <QString>
#include <QtGlobal>
#include <vector>

#include "settingsfiles/Setting.h"

struct BufferSettings {
  QString filename;  // a wildcard pattern of database file names
  qint32 blockSize = 0;
  qint32 bufferSize = 0;
  qint32 flushAge = 0;
  bool flushToDisk = false;
};

using BufferSettingsList = std::vector<BufferSettings>;

// The server's default rows, in the order the dialog lists them.
BufferSettingsList defaultBufferSettings();

// The settings rows of the section of row.Filename, each with row's value as its default, in the
// order they are written.
struct BufferSettingRows {
  Setting<qint32> blockSize;
  Setting<qint32> bufferSize;
  Setting<qint32> flushAge;
  Setting<bool> flushToDisk;
};

BufferSettingRows bufferSettingRows(const BufferSettings& row);
