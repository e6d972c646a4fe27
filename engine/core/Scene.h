#pragma once
// Scenes: registered by name and build position, each with a builder that creates its
// objects. One scene is active at a time; a load replaces it at the end of the frame.
// Objects moved with DontDestroyOnLoad live in the persistent scene and survive loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  bool isLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// A background load: progress runs up to 0.9 while activation is held back.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  double started = 0;  // unscaled time at request
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  // Registers a scene (usually once at start-up). A build index of -1 takes the next free.
  static void Register(std::string name, int buildIndex, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int index);

  // Loads at the end of the current frame; an unknown name logs an error, loads nothing.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads at once (used at start-up and by tests); the old scene goes away first.
  static void LoadSceneNow(std::string_view name);

  static Scene* GetActiveScene();  // never null: an empty "Untitled" scene before any load
  static Scene* persistentScene();
  // Scenes searched by scene-wide find: the active one, then the persistent one.
  static std::vector<Scene*> LoadedScenes();
  // Real seconds a background load takes to reach 0.9.
  static double asyncLoadSeconds;

  // Called after a scene has been built and woken (name of the new scene).
  static void AddSceneLoadedListener(std::function<void(Scene&)> fn);

  // Engine internal.
  static void ProcessPendingLoad();  // end of frame
  static void UpdateAsync();         // every frame
  static void UnloadAll();
  static void ResetRegistry();
  static Scene* sceneBeingBuilt();
  // How many scenes have been built so far (a new value: a new scene's objects).
  static long loadCount();

 private:
  static void DoLoad(const std::string& name);
};

// Templates by resource path ("Prefabs/Items/Ball"): a factory builds the object.
// Load() returns a dormant template object (kept out of every scene, never woken) that
// Instantiate() clones; Spawn() builds a fresh live object directly.
class Resources {
 public:
  using Factory = std::function<GameObject*(GameObject* parent)>;
  static void Register(std::string path, Factory f);
  static bool Has(std::string_view path);
  static GameObject* Load(std::string_view path);
  static GameObject* Spawn(std::string_view path, GameObject* parent = nullptr);
  static void Clear();  // drops the dormant templates (registrations stay)
};

}  // namespace engine
