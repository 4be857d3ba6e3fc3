#pragma once

namespace cellworks {

class Image;
class Label;

namespace Quv {
struct ShopChestData;
}

// What some draws from a chest cost the player right now: its keys if they cover the whole price, else gems.
class ChestPrice {
 public:
  ChestPrice(int chestIdx, int draws);

  int KeysHeld() const { return keysHeld_; }
  bool CanPay() const;
  void Draw(Image& icon, Label& amount) const;
  // Takes the price and reports the opening. False, with nothing taken, when the player cannot pay.
  bool Pay() const;

 private:
  void OpenBoxLog() const;

  const Quv::ShopChestData& chest_;
  int draws_;
  int keysHeld_ = 0;
  bool inKeys_ = false;
  int amount_ = 0;
};

}  // namespace cellworks
