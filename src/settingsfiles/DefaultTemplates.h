#pragma once
#include <QString>

// The Courierbay service's default message templates: ANSI text, every line ended by CR LF,
// replacing any file of that name. Raise FileError when the file cannot be written (a missing
// folder is not created).
void createDefaultEmailPhoneTemplate(const QString& fileName);
void createDefaultEmailTextTemplate(const QString& fileName);
void createDefaultSMSPhoneTemplate(const QString& fileName);
void createDefaultPushoverPhoneTemplate(const QString& fileName);
void createDefaultTextTemplate(const QString& fileName);
