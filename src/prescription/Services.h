// The operations of the neighbouring parts of the program that the prescription window calls: the
// archive (save, history, re-opening, pricing, dispensing, the bell), printing and pictures, the
// medical record, the log, the statistics, the templates and the help page.
//
// The window calls them through one installed instance. The default implementation is a stub that
// records each call by name and does nothing else (the history query then lists nothing); the code
// that implements an operation replaces that stub by overriding it and installing its instance.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace yz {

class Form2;

class Services {
public:
    virtual ~Services();

    // Archive, pricing and dispensing.
    virtual void SavePrescription(Form2& sheet);                 // Command21_Click
    virtual void QueryHistory(Form2& sheet);                     // Command7_Click
    virtual void QueryToday(Form2& sheet);                       // Command2_Click
    virtual void QueryPatientHistory(Form2& sheet);              // Command11_Click
    virtual void ShiftHistoryRange(Form2& sheet, int direction); // Command5 (-1) / Command6 (+1)
    virtual void HistoryFilterChanged(Form2& sheet);             // Text2_Change
    virtual void ReopenPrescription(Form2& sheet, int row);      // List2_Click
    virtual void DeleteShownPrescription(Form2& sheet);          // Label9_Click(0)
    virtual void AutoPrice(Form2& sheet);                        // Command4_Click
    virtual void SortByDrawer(Form2& sheet);                     // Command12_Click
    virtual void Dispense(Form2& sheet);                         // Command14_Click
    virtual void UndoDispense(Form2& sheet);                     // Command9_Click
    virtual void BellTick(Form2& sheet);                         // Timer1_Timer

    // Printing and pictures.
    virtual void PrintPrescription(Form2& sheet);   // Command19_Click
    virtual void PrintItemList(Form2& sheet);       // Command22_Click
    virtual void PrintInfusionCard(Form2& sheet);   // Command10_Click
    virtual void PrintOntoForm(Form2& sheet);       // 套打
    virtual void AttachPicture(Form2& sheet);       // Command8_Click
    virtual void ShowPreviousPicture(Form2& sheet); // Command23_Click
    virtual void ShowNextPicture(Form2& sheet);     // Command24_Click
    virtual void DeletePicture(Form2& sheet);       // Command25_Click
    virtual void OpenPicture(Form2& sheet);         // Image3_DblClick

    // Records, log, statistics, templates, help.
    virtual void CloseMedicalRecord();         // Form14 closed (packs CurrentMedicalRecord)
    virtual void OpenMedicalRecord();          // Form14 by ShowFresh
    virtual void OpenLog();                    // Form7 by ShowFresh
    virtual void OpenStatistics();             // Form12 by ShowFresh
    virtual void SaveAsTemplate(Form2& sheet); // the template editor with the body
    virtual void OpenHelp();                   // the help page

    // Names of the stub operations called so far, in order ("SavePrescription", ...).
    static const QStringList& Calls();
    static void ClearCalls();

protected:
    static void Record(const QString& name);
};

// The installed services (the stubs until something else is installed).
Services& Svc();
// Installs the services the window calls; nullptr reinstalls the stubs.
void InstallServices(std::unique_ptr<Services> services);

} // namespace yz
