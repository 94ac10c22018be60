#pragma once
#include <QString>

// Opens the separate help program at a topic page (behind every Help button).
void ShowHelpTopic(const QString& topic);

// The Courierbay service's default message templates: ANSI text, every line ended by CR LF,
// replacing any file of that name. Raise FileError when the file cannot be written (a missing
// folder is not created).
void CreateDefaultEmailPhoneTemplate(const QString& AFileName);
void CreateDefaultEmailTextTemplate(const QString& AFileName);
void CreateDefaultSMSPhoneTemplate(const QString& AFileName);
void CreateDefaultPushoverPhoneTemplate(const QString& AFileName);
void CreateDefaultTextTemplate(const QString& AFileName);
