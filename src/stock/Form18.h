// Form18: 进货, the stock-in window that books one delivery of one drug.
#pragma once

#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace yz {

class Form18 : public QWidget {
    Q_OBJECT
public:
    explicit Form18(QWidget* parent = nullptr);

    // The boxes: 0 date, 1 name (the search box), 2 unit, 3 quantity, 4 stock (preview, locked),
    // 5 purchase price, 6 sale price, 7 supplier, 8 maker, 9 batch, 10 expiry, 11 amount.
    enum Box { Date, Name, Unit, Quantity, Stock, PurchasePrice, SalePrice, Supplier, Maker, Batch, Expiry, Amount };
    static constexpr int BoxCount = 12;

    // Sets the purchase's serial and category (the purchase list does this after opening the window).
    void SetPurchase(const QString& serial, const QString& category);

    // The change of box i: the pick list follows the name; the stock preview and the amount follow the
    // quantity and the purchase price.
    void SearchCatalogue(int i);
    // Takes the pick list's selected row into the boxes, with the supplier data of the name.
    void PickDrug();
    // 计算售价: sale price = purchase price × profit rate.
    void ComputeSalePrice();
    // 保  存: books the delivery (one transaction) and closes; refusals and failures keep the window and
    // its entries.
    void SaveStockIn();

    std::array<QLabel*, 13> Label1{};
    std::array<QLineEdit*, BoxCount> Text1{};
    QLineEdit* Text4 = nullptr;    // the profit rate
    QPushButton* Command3 = nullptr; // 计算售价
    QListWidget* List1 = nullptr;  // the pick list (names as displayed)
    QWidget* Shape1 = nullptr;     // the red oval around the category
    QLabel* Label4 = nullptr;      // the category
    QLabel* Label2 = nullptr;      // the purchase serial, hidden
    QPushButton* Command2 = nullptr; // 药品名称维护
    QPushButton* Command1 = nullptr; // 保  存

signals:
    // A delivery was booked (the purchase list shows it again).
    void StockBooked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void HidePickList();

    QStringList pickIds;      // [ID号] of each pick list row
    QStringList pickPacked;   // unit, sale price, purchase price, stock of each row, each followed by "€"
    QString pickedId;         // the catalogue row picked last, while the name box still holds its name
    QString pickedName;
    double stockBase = 0;     // the stock of the drug picked last
    // When the supplier data of the drug picked last could not be read: its name and what the boxes
    // 供货单位 to 有效期至 held then. A box still so at the save takes the remembered value, read again.
    struct UnreadSupplier {
        QString name;
        std::array<QString, 4> boxes;
    };
    std::optional<UnreadSupplier> unreadSupplier;
};

} // namespace yz
