// globe-weather-server: a loopback stand-in for the weather service, answering its two requests
// from a folder of sample replies:
//   GET /Services/Weather/weather.global.php            the file "global.txt"
//   GET /Services/Weather/weather.php?location=PLACE     the file "forecast/PLACE.xml"
// The file "places.txt" may name another reply for a place, one "PLACE=NAME" a line: a marker
// asks by position ("35.68,139.69=Tokyo" answers "forecast/Tokyo.xml"). A place without a file
// gets a CityWeatherData document whose "error" says so. A reply file may
// hold anything (the text "error", a service error document, text that is not XML), so every
// outcome the application handles can be served. A place is a file name only when it is made of
// letters, digits, spaces, ".", ",", "-" and "+"; anything else is answered as unknown.
//
//   globe-weather-server --replies DIR [--port N] [--slow SECONDS] [--quiet]
//
// --slow holds every reply that long (the client's time-out). The first line of standard output
// says where it listens; SIGTERM or SIGINT stops it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

const char* kUsage = "usage: globe-weather-server --replies DIR [--port N] [--slow SECONDS] [--quiet]\n";

httplib::Server* g_server = nullptr;

bool SafePlace(const std::string& place) {
  if (place.empty() || place.size() > 100 || place[0] == '.') return false;
  for (unsigned char c : place) {
    if (!(std::isalnum(c) || c == ' ' || c == '.' || c == ',' || c == '-' || c == '+')) return false;
  }
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The places of "places.txt" that answer with another place's reply.
std::map<std::string, std::string> ReadPlaces(const std::filesystem::path& file) {
  std::map<std::string, std::string> places;
  std::string text;
  if (!ReadFile(file, text)) return places;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    places.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return places;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path replies;
  int port = 0;
  double slow = 0;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "globe-weather-server: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--replies") replies = value();
    else if (a == "--port") port = std::stoi(value());
    else if (a == "--slow") slow = std::stod(value());
    else if (a == "--quiet") quiet = true;
    else if (a == "--help" || a == "-h") { std::cout << kUsage; return 0; }
    else { std::cerr << "globe-weather-server: unknown option " << a << "\n" << kUsage; return 2; }
  }
  if (replies.empty() || port < 0 || port > 65535 || slow < 0) {
    std::cerr << kUsage;
    return 2;
  }
  const std::map<std::string, std::string> places = ReadPlaces(replies / "places.txt");
  httplib::Server server;
  auto hold = [slow] {
    if (slow > 0) std::this_thread::sleep_for(std::chrono::duration<double>(slow));
  };
  server.Get("/Services/Weather/weather.global.php", [&](const httplib::Request&, httplib::Response& res) {
    hold();
    std::string body;
    if (!ReadFile(replies / "global.txt", body)) {
      res.status = 404;
      return;
    }
    res.set_content(body, "text/plain; charset=utf-8");
  });
  server.Get("/Services/Weather/weather.php", [&](const httplib::Request& req, httplib::Response& res) {
    hold();
    std::string place = req.get_param_value("location");
    if (auto named = places.find(place); named != places.end()) place = named->second;
    std::string body;
    if (!SafePlace(place) || !ReadFile(replies / "forecast" / (place + ".xml"), body)) {
      body = "<CityWeatherData><error>no forecast for this place</error></CityWeatherData>";
    }
    res.set_content(body, "text/xml; charset=utf-8");
  });
  if (!quiet) {
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      std::cerr << "weather service: " << req.method << " " << req.path << " " << res.status << "\n";
    });
  }
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) {
    std::cerr << "globe-weather-server: cannot listen on port " << port << "\n";
    return 1;
  }
  g_server = &server;
  std::signal(SIGTERM, [](int) { if (g_server) g_server->stop(); });
  std::signal(SIGINT, [](int) { if (g_server) g_server->stop(); });
  std::cout << "listening on http://127.0.0.1:" << bound << std::endl;
  server.listen_after_bind();
  return 0;
}
