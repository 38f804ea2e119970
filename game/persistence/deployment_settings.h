#pragma once
// The values one deployment of the game is built with, read from the data asset
// "Deployment Settings" (assets/Deployment). They are settings, not code: a deployment changes
// the asset, never a source file. A new value is a field here, a line in Visit and a key in the
// asset; an older asset without the key leaves the field at its default.

#include <string>
#include <string_view>
#include <vector>

struct DeploymentSettings {
  static constexpr std::string_view kAssetName = "Deployment Settings";

  // The save cipher's defaults; see Cryptography::AES.
  std::string cipherSalt;
  std::string cipherInitVector;
  std::vector<std::string> cipherPasswordPieces;
  std::string cipherPasswordTail;
  // Where the remote settings are fetched from: a file path or an http(s) address (see
  // sdk::ConfigSource); empty fetches nothing and the built-in defaults stay in force.
  std::string remoteConfigSource;

  template <class V>
  void Visit(V& v) {
    v("cipherSalt", cipherSalt);
    v("cipherInitVector", cipherInitVector);
    v("cipherPasswordPieces", cipherPasswordPieces);
    v("cipherPasswordTail", cipherPasswordTail);
    v("remoteConfigSource", remoteConfigSource);
  }

  // Reads the asset anew: callers keep what they need. Logs an error and throws
  // std::runtime_error when the asset is missing or does not parse, for no deployment value
  // has a safe stand-in.
  static DeploymentSettings Load();
};
