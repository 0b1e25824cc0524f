// Record templates: whole records stored under a disease name in [个人模板] (category 病史模板), and the
// record phrases the record window inserts.
#pragma once

#include "templates/MedicalRecord.h"
#include "templates/TemplateLibrary.h"

#include <QDateTime>
#include <optional>

namespace yz::templates {

// The [分类] of record templates.
QString RecordTemplateCategory();

// Every record template, by disease name in Chinese order.
TemplateListing ListRecordTemplates();

enum class RecordTemplateStatus {
    Stored,
    NeedsComplaintAndHistory, // a new template with a blank 主诉 or 病史: nothing written
    Failed,                   // the database could not be read or written
};
// Stores the fields under the disease name as typed: the template of that name (the first one, when
// several share it) is overwritten whatever the fields hold; a new template needs 主诉 and 病史. The row
// gets the time key of `now`.
RecordTemplateStatus SaveRecordTemplate(const QString& name, const RecordFields& fields, const QDateTime& now);

// The packed fields (RecordTemplateText) of the template with this key; nullopt when it is gone or cannot be
// read.
std::optional<QString> RecordTemplateText(qint64 key);

} // namespace yz::templates
