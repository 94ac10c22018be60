#pragma once
// Where the three template editors differ: one row each.
#include <QSize>
#include <span>

struct TemplateEditorKind {
  const char* caption;  // while no file is named
  std::span<const char* const> phoneTags;
  std::span<const char* const> textTags;
  int inputLimit;      // 0 for none; with a limit the toolbar shows the characters left
  bool tabInsertsTab;  // otherwise Tab moves the focus
  QSize clientSize;
  bool centredOnScreen;  // otherwise on the main window
};

extern const TemplateEditorKind kEmailTemplateEditor;
extern const TemplateEditorKind kSMSTemplateEditor;
extern const TemplateEditorKind kPushoverTemplateEditor;
