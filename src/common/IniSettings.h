#pragma once
// The settings files shared by the services and the control center, all in one settings folder.
// Created for one file, used within one routine and freed again; each write saves the file, or,
// inside BeginUpdate/EndUpdate, the whole set of writes is saved in one replace.
#include <QString>
#include <QTime>
#include <QtGlobal>

#include "common/IniFile.h"

class TIniSettings {
 public:
  // Creates the settings folder (with its parents) when missing; a failure shows on the first
  // write.
  explicit TIniSettings(const QString& IniFilename);

  bool ReadBool(const QString& Section, const QString& KeyName, bool DefaultValue);
  void WriteBool(const QString& Section, const QString& KeyName, bool KeyValue);
  qint32 ReadInteger(const QString& Section, const QString& KeyName, qint32 DefaultValue);
  void WriteInteger(const QString& Section, const QString& KeyName, qint32 KeyValue);
  QString ReadString(const QString& Section, const QString& KeyName, const QString& DefaultValue);
  void WriteString(const QString& Section, const QString& KeyName, const QString& KeyValue);
  QTime ReadTime(const QString& Section, const QString& KeyName, const QTime& DefaultValue);
  void WriteTime(const QString& Section, const QString& KeyName, const QTime& KeyValue);

  // A dialog's save as one replace of the file (see IniFile).
  void BeginUpdate();
  void EndUpdate();

 private:
  IniFile FIniFile;
};
