#pragma once
#include <QString>

// Opens the separate help program at a topic page (behind every Help button).
void showHelpTopic(const QString& topic);

// The Courierbay service's default message templates: ANSI text, every line ended by CR LF,
// replacing any file of that name. Raise FileError when the file cannot be written (a missing
// folder is not created).
void createDefaultEmailPhoneTemplate(const QString& AFileName);
void createDefaultEmailTextTemplate(const QString& AFileName);
void createDefaultSMSPhoneTemplate(const QString& AFileName);
void createDefaultPushoverPhoneTemplate(const QString& AFileName);
void createDefaultTextTemplate(const QString& AFileName);
