#pragma once
// Where the three template editors differ: one row each.
#include <QSize>
#include <span>

struct TemplateEditorKind {
  const char* Caption;  // while no file is named
  std::span<const char* const> PhoneTags;
  std::span<const char* const> TextTags;
  int InputLimit;      // 0 for none; with a limit the toolbar shows the characters left
  bool TabInsertsTab;  // otherwise Tab moves the focus
  QSize ClientSize;
  bool CentredOnScreen;  // otherwise on the main window
};

extern const TemplateEditorKind kEmailTemplateEditor;
extern const TemplateEditorKind kSMSTemplateEditor;
extern const TemplateEditorKind kPushoverTemplateEditor;
