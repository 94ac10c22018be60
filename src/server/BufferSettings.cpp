#include "server/BufferSettings.h"

#include "settingsfiles/SettingKeys.h"

namespace {

// Every default row has the same block size and forces flushed changes to disk.
constexpr qint32 kDefaultBlockSize = 64;

struct DefaultRow {
  const char* filename;
  qint32 bufferSize;
  qint32 flushAge;
};

constexpr DefaultRow kDefaultRows[] = {
    {"*DBConfig.config", 128, 30},
    {"*DBCatalog.catalog", 128, 30},
    {"*AddressBook.table", 64, 30},
    {"*AddressBook.index", 64, 30},
    {"*AddressBook.blob", 64, 30},
    {"*ArchivedFollowUpNotes.table", 64, 30},
    {"*ArchivedFollowUpNotes.index", 64, 30},
    {"*ArchivedFollowUpNotes.blob", 64, 30},
    {"*ArchivedMessages.table", 64, 30},
    {"*ArchivedMessages.index", 64, 30},
    {"*ArchivedMessages.blob", 64, 30},
    {"*AutoForwardQueue.table", 64, 30},
    {"*AutoForwardQueue.index", 64, 30},
    {"*AutoForwardQueue.blob", 64, 30},
    {"*FollowUpNotes.table", 64, 30},
    {"*FollowUpNotes.index", 64, 30},
    {"*FollowUpNotes.blob", 64, 30},
    {"*MessageHistory.table", 64, 30},
    {"*MessageHistory.index", 64, 30},
    {"*MessageHistory.blob", 64, 30},
    {"*MessageNotifications.table", 128, 30},
    {"*MessageNotifications.index", 128, 30},
    {"*Messages.table", 128, 30},
    {"*Messages.index", 128, 30},
    {"*Messages.blob", 128, 30},
    {"*MessageUpdates.table", 64, 30},
    {"*MessageUpdates.index", 64, 30},
    {"*OutgoingCalls.table", 64, 30},
    {"*OutgoingCalls.index", 64, 30},
    {"*RecipientList.table", 64, 30},
    {"*RecipientList.index", 64, 30},
    {"*Reminders.table", 64, 30},
    {"*Reminders.index", 64, 30},
    {"*UserLog.table", 64, 30},
    {"*UserLog.index", 64, 30},
    {"*UserSettings.table", 64, 30},
    {"*UserSettings.index", 64, 30},
    {"*DBConfig.Log", 128, 240},
};

}  // namespace

BufferSettingsList defaultBufferSettings() {
  BufferSettingsList rows;
  for (const DefaultRow& row : kDefaultRows)
    rows.push_back(
        {QString::fromLatin1(row.filename), kDefaultBlockSize, row.bufferSize, row.flushAge, true});
  return rows;
}

BufferSettingRows bufferSettingRows(const BufferSettings& row) {
  const QString& file = keys::fileIOBuffering.file;
  return {{file, row.filename, QStringLiteral("BlockSize"), row.blockSize},
          {file, row.filename, QStringLiteral("BufferSize"), row.bufferSize},
          {file, row.filename, QStringLiteral("FlushAge"), row.flushAge},
          {file, row.filename, QStringLiteral("FlushToDisk"), row.flushToDisk}};
}
