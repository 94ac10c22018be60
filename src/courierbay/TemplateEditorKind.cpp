#include "courierbay/TemplateEditorKind.h"

namespace {

const char* const kEmailPhoneTags[] = {
    "<callaction>",
    "<calldetails>",
    "<caller>",
    "<cametoseeyou>",
    "<cametoseeyoulabel>",
    "<date>",
    "<from>",
    "<message>",
    "<messagetitle>",
    "<noaction>",
    "<noactionlabel>",
    "<phone>",
    "<phoned>",
    "<phonedlabel>",
    "<pleasephone>",
    "<pleasephonelabel>",
    "<recipients>",
    "<returnedcall>",
    "<returnedcalllabel>",
    "<sender>",
    "<subject>",
    "<time>",
    "<urgent>",
    "<wantstoseeyou>",
    "<wantstoseeyoulabel>",
    "<willbeinat>",
    "<willbeinatlabel>",
    "<willbeinattext>",
    "<willdropby>",
    "<willdropbylabel>",
    "<willphoneagain>",
    "<willphoneagainlabel>",
};
const char* const kEmailTextTags[] = {"<date>",    "<message>", "<recipients>", "<sender>",
                                      "<subject>", "<time>",    "<urgent>"};
const char* const kShortPhoneTags[] = {"<callaction>", "<calldetails>", "<caller>", "<date>",
                                       "<from>",       "<message>",     "<phone>",  "<sender>",
                                       "<subject>",    "<time>",        "<urgent>"};
const char* const kShortTextTags[] = {"<date>",    "<message>", "<sender>",
                                      "<subject>", "<time>",    "<urgent>"};

}  // namespace

const TemplateEditorKind kEmailTemplateEditor = {
    "Email Template Editor", kEmailPhoneTags, kEmailTextTags, 0, true, {705, 435}, true};
const TemplateEditorKind kSMSTemplateEditor = {
    "SMS Template Editor", kShortPhoneTags, kShortTextTags, 160, false, {679, 283}, false};
const TemplateEditorKind kPushoverTemplateEditor = {
    "Pushover Template Editor", kShortPhoneTags, kShortTextTags, 500, false, {694, 255}, false};
