// Strict readers for the level and waypoint files, and the frame-by-frame
// replay of a wave that the content check flies every ship through.
#include "level_flight.hpp"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelcheck {

namespace {

bool ReadWholeFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Collects the problems of one file, each line prefixed with the file and the
// place inside it.
class Complaints {
 public:
  Complaints(const std::string& path, std::vector<std::string>& out) : path_(path), out_(out) {}
  void Add(const std::string& where, const std::string& what) { out_.push_back(path_ + ": " + where + ": " + what); }

 private:
  const std::string& path_;
  std::vector<std::string>& out_;
};

bool ReadNumber(const rapidjson::Value& object, const char* key, float& out, Complaints& complain,
                const std::string& where) {
  auto it = object.FindMember(key);
  if (it == object.MemberEnd()) {
    complain.Add(where, std::string("missing \"") + key + "\"");
    return false;
  }
  if (!it->value.IsNumber()) {
    complain.Add(where, std::string("\"") + key + "\" is not a number");
    return false;
  }
  out = static_cast<float>(it->value.GetDouble());
  if (!std::isfinite(out)) {
    complain.Add(where, std::string("\"") + key + "\" is not finite");
    return false;
  }
  return true;
}

const rapidjson::Value* ReadArray(const rapidjson::Value& object, const char* key, Complaints& complain,
                                  const std::string& where) {
  auto it = object.FindMember(key);
  if (it == object.MemberEnd() || !it->value.IsArray() || it->value.Empty()) {
    complain.Add(where, std::string("\"") + key + "\" must be a non-empty array");
    return nullptr;
  }
  return &it->value;
}

void ReadSpawn(const rapidjson::Value& value, Spawn& spawn, Complaints& complain, const std::string& where) {
  if (!value.IsObject()) {
    complain.Add(where, "is not an object");
    return;
  }
  // The game silently skips a ship lacking a position or polarity, and takes
  // any polarity other than "SQUARE" for a circle: a typo would change the
  // wave without a word, so the content must spell both out.
  ReadNumber(value, "initialPosX", spawn.initialPosX, complain, where);
  ReadNumber(value, "initialPosY", spawn.initialPosY, complain, where);
  auto polarity = value.FindMember("POLARITY");
  if (polarity == value.MemberEnd() || !polarity->value.IsString()) {
    complain.Add(where, "\"POLARITY\" must be a string");
  } else {
    spawn.polarity = polarity->value.GetString();
    if (spawn.polarity != "CIRCLE" && spawn.polarity != "SQUARE")
      complain.Add(where, "\"POLARITY\" is \"" + spawn.polarity + "\", expected \"CIRCLE\" or \"SQUARE\"");
  }
  auto pattern = value.FindMember("ShootingPattern");
  if (pattern == value.MemberEnd() || !pattern->value.IsInt()) {
    complain.Add(where, "\"ShootingPattern\" must be an integer");
  } else {
    spawn.shootingPattern = pattern->value.GetInt();
    if (spawn.shootingPattern < 0 || spawn.shootingPattern > 2)
      complain.Add(where, "\"ShootingPattern\" " + std::to_string(spawn.shootingPattern) +
                              " is none of 0 straight, 1 spread, 2 radial");
  }
}

void ReadSet(const rapidjson::Value& value, EnemySet& set, Complaints& complain, const std::string& where) {
  if (!value.IsObject()) {
    complain.Add(where, "is not an object");
    return;
  }
  auto coefficients = value.FindMember("coefficients");
  if (coefficients == value.MemberEnd() || !coefficients->value.IsArray() || coefficients->value.Size() < 3 ||
      !coefficients->value[0].IsNumber() || !coefficients->value[1].IsNumber() ||
      !coefficients->value[2].IsNumber()) {
    complain.Add(where, "\"coefficients\" must start with three numbers");
  } else {
    set.c0 = static_cast<float>(coefficients->value[0].GetDouble());
    set.c1 = static_cast<float>(coefficients->value[1].GetDouble());
    set.c2 = static_cast<float>(coefficients->value[2].GetDouble());
  }
  ReadNumber(value, "Speed", set.speed, complain, where);
  auto waypoints = value.FindMember("EnemyWaypoints");
  if (waypoints == value.MemberEnd() || !waypoints->value.IsString() || waypoints->value.GetStringLength() == 0) {
    // The director reads every set's waypoint file when it arms the wave.
    complain.Add(where, "\"EnemyWaypoints\" must name a waypoint file");
  } else {
    set.waypointName = waypoints->value.GetString();
  }
  if (const rapidjson::Value* enemies = ReadArray(value, "Enemies", complain, where)) {
    for (rapidjson::SizeType i = 0; i < enemies->Size(); ++i) {
      set.enemies.emplace_back();
      ReadSpawn((*enemies)[i], set.enemies.back(), complain, where + " enemy " + std::to_string(i + 1));
    }
  }
}

}  // namespace

Level ReadLevel(const std::string& path, std::vector<std::string>& errors) {
  Complaints complain(path, errors);
  Level level;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    complain.Add("file", "cannot be opened");
    return level;
  }
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError()) {
    complain.Add("offset " + std::to_string(document.GetErrorOffset()),
                 std::string("not valid JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));
    return level;
  }
  if (!document.IsObject()) {
    complain.Add("root", "is not an object");
    return level;
  }
  const rapidjson::Value* waves = ReadArray(document, "Waves", complain, "root");
  if (!waves) return level;
  for (rapidjson::SizeType w = 0; w < waves->Size(); ++w) {
    const rapidjson::Value& value = (*waves)[w];
    const std::string where = "wave " + std::to_string(w + 1);
    level.waves.emplace_back();
    Wave& wave = level.waves.back();
    if (!value.IsObject()) {
      complain.Add(where, "is not an object");
      continue;
    }
    auto name = value.FindMember("Name");
    if (name != value.MemberEnd() && name->value.IsString()) wave.name = name->value.GetString();
    // A missing time reads as 0 in the game, which ends the phase at once:
    // in our own content that is always a typo.
    struct Field {
      const char* key;
      float* out;
    } fields[] = {{"duration", &wave.duration},
                  {"entryDuration", &wave.entryDuration},
                  {"exitDuration", &wave.exitDuration},
                  {"timeBeforeEntry", &wave.timeBeforeEntry},
                  {"timeBeforeNextWave", &wave.timeBeforeNextWave}};
    for (const Field& field : fields) {
      if (ReadNumber(value, field.key, *field.out, complain, where) && *field.out < 0)
        complain.Add(where, std::string("\"") + field.key + "\" is negative");
    }
    if (const rapidjson::Value* sets = ReadArray(value, "SetsOfEnemies", complain, where)) {
      for (rapidjson::SizeType s = 0; s < sets->Size(); ++s) {
        wave.sets.emplace_back();
        ReadSet((*sets)[s], wave.sets.back(), complain, where + " set " + std::to_string(s + 1));
      }
    }
  }
  return level;
}

std::vector<Vec2> ReadWaypoints(const std::string& path, std::vector<std::string>& errors) {
  Complaints complain(path, errors);
  std::vector<Vec2> points;
  std::string text;
  if (!ReadWholeFile(path, text)) {
    complain.Add("file", "cannot be opened");
    return points;
  }
  size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    ++lineNumber;
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      complain.Add("line " + std::to_string(lineNumber), "has no line feed, so the game never reads it");
      break;
    }
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The game adds a point for every line and keeps the previous values for
    // whatever a line fails to supply, so a blank or half-written line would
    // quietly repeat a point.
    float x = 0, y = 0;
    int consumed = -1;
    if (std::sscanf(line.c_str(), "%f,%f%n", &x, &y, &consumed) != 2 || consumed != static_cast<int>(line.size()) ||
        !std::isfinite(x) || !std::isfinite(y)) {
      complain.Add("line " + std::to_string(lineNumber), "\"" + line + "\" is not two numbers \"x,y\"");
    }
    points.push_back({x, y});
    start = end + 1;
  }
  // An enemy walks its list back and forth; with a single point the walk
  // turns round on that point and then steps before the start of the list.
  if (points.size() < 2) complain.Add("file", "holds fewer than two points");
  return points;
}

float CurveX(const EnemySet& set, float y) {
  return set.c0 * y * y * y + std::sin(set.c1 * y * y) + set.c2;
}

namespace {

// The physics step every active body takes before the scene's update, with
// the drag of 10 that the director gives its enemies.
void PhysicsStep(ShipState& ship, float dt) {
  constexpr float drag = 10.0f;
  ship.velocity.x = ship.velocity.x + (ship.velocity.x - drag * ship.velocity.x) * dt;
  ship.velocity.y = ship.velocity.y + (ship.velocity.y - drag * ship.velocity.y) * dt;
  ship.position.x += ship.velocity.x * dt;
  ship.position.y += ship.velocity.y * dt;
}

// Guard against a wave whose phase would never end (a zero frame time).
constexpr int kMaxFrames = 1 << 20;

}  // namespace

std::vector<Vec2> ReplayEntry(const Wave& wave, const EnemySet& set, const Spawn& spawn, float dt) {
  std::vector<Vec2> track{{spawn.initialPosX, spawn.initialPosY}};
  Vec2 position = track.front();
  double timer = 0;  // reset in the frame the ships are spawned
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    // Velocity is zero all through the entry, so physics leaves the ship be.
    timer += static_cast<double>(dt) * 10.0;
    if (timer > static_cast<double>(wave.entryDuration)) break;
    const float y = position.y;
    position = {CurveX(set, y), y + set.speed * dt};
    track.push_back(position);
  }
  return track;
}

std::vector<ShipState> ReplayPatrol(const Wave& wave, Vec2 home, const std::vector<Vec2>& waypoints,
                                    float waypointTimer, float dt) {
  constexpr float waypointInterval = 0.5f;
  ShipState ship{home, {0, 0}};
  std::vector<ShipState> states{ship};
  if (waypoints.empty()) return states;
  const int last = static_cast<int>(waypoints.size()) - 1;
  int cursor = 0;
  bool walkingBack = false;
  Vec2 moveStep{0, 0};
  Vec2 homePosition = home;
  bool homeSaved = false;
  auto nextWaypoint = [&] {
    cursor += walkingBack ? -1 : 1;
    if (cursor == 0) walkingBack = false;
    if (cursor > last) {
      walkingBack = true;
      cursor = last;
    }
    if (cursor < 0) cursor = 0;  // only a one-point list gets here; ReadWaypoints rejects those
    const Vec2 target{homePosition.x + waypoints[cursor].x, homePosition.y + waypoints[cursor].y};
    moveStep = {target.x - ship.position.x, target.y - ship.position.y};
    ship.velocity = moveStep;
  };
  double timer = 0;  // reset in the frame the entry ended
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    PhysicsStep(ship, dt);
    timer += static_cast<double>(dt) * 10.0;
    if (timer > static_cast<double>(wave.duration)) break;
    if (!homeSaved) {
      homePosition = ship.position;
      homeSaved = true;
    }
    waypointTimer += dt;
    if (waypointTimer >= waypointInterval) {
      nextWaypoint();
      waypointTimer = 0;
    } else if (cursor == 0) {
      nextWaypoint();
    } else {
      ship.velocity = moveStep;
    }
    states.push_back(ship);
  }
  return states;
}

std::vector<Vec2> ReplayExit(const Wave& wave, const EnemySet& set, ShipState ship, float dt) {
  std::vector<Vec2> track;
  double timer = 0;  // reset in the frame the fight ran out
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    PhysicsStep(ship, dt);
    track.push_back(ship.position);
    timer += static_cast<double>(dt) * 10.0;
    if (timer > static_cast<double>(wave.exitDuration)) break;  // the wave is cleared here
    const float y = ship.position.y;
    ship.velocity = {CurveX(set, y), y + set.speed * dt};
  }
  return track;
}

double WaveSeconds(const Wave& wave) {
  return (static_cast<double>(wave.timeBeforeEntry) + wave.entryDuration + wave.duration + wave.exitDuration +
          wave.timeBeforeNextWave) /
         10.0;
}

double WaveFloorSeconds(const Wave& wave) {
  return (static_cast<double>(wave.timeBeforeEntry) + wave.entryDuration) / 10.0;
}

}  // namespace levelcheck
