#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace cellworks::load {

using Clock = std::chrono::steady_clock;

// What a set of clients saw: the time of each request that got an answer of success, and how many did not.
struct Tally {
  std::vector<double> milliseconds;
  int saves = 0;
  int refused = 0;
  // Of every request, answered or not.
  double slowest = 0;

  void Add(const Tally& other);
  // The share `fraction` of the times lie at or below the result; 0 without times.
  double Percentile(double fraction) const;
};

// Saves a copy of `bytes` under `userId`, and says how long it took and whether it succeeded.
bool Save(int port, const std::string& userId, const std::string& base64, Tally& tally);

// Loads the copy of `userId`, and says how long it took and whether it succeeded.
bool Load(int port, const std::string& userId, Tally& tally);

// `clients` threads save and load copies of `kilobytes` each, under an id of their own, until `end`.
Tally RunClients(int port, int clients, int kilobytes, Clock::time_point end);

// A random save of `kilobytes` as Base64.
std::string RandomSave(int kilobytes, uint32_t seed);

}  // namespace cellworks::load
