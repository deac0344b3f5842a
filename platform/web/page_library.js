// The program's imports from the page (declared in page_calls.h). Each hands
// its work to the page's script, which keeps the page's state in Module.page.
mergeInto(LibraryManager.library, {
  md_take_event: function (code, codeCapacity, key, keyCapacity, flags) {
    var event = Module.page.takeEvent();
    if (!event) return 0;
    stringToUTF8(event.code || '', code, codeCapacity);
    stringToUTF8(event.key || '', key, keyCapacity);
    HEAP32[flags >> 2] = event.flags | 0;
    return event.kind;
  },

  md_wait: function (timeoutMillis, settled) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.page.sleep(timeoutMillis, settled !== 0, wakeUp);
    });
  },

  md_shown_size: function (width, height) {
    var box = Module.page.shownSize();
    HEAP32[width >> 2] = box.width;
    HEAP32[height >> 2] = box.height;
  },

  md_present: function (rgba, width, height) {
    Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },

  md_save_picture: function (rgb, width, height, fileName) {
    Module.page.savePicture(HEAPU8.slice(rgb, rgb + width * height * 3), width, height, UTF8ToString(fileName));
  },

  md_toggle_fullscreen: function () {
    Module.page.toggleFullscreen();
  },

  md_beep: function (hertz, millis) {
    Module.page.beep(hertz, millis);
  },

  md_set_typing: function (typing) {
    Module.page.setTyping(typing !== 0);
  },

  md_set_screen_keys: function (keys) {
    Module.page.setScreenKeys(UTF8ToString(keys));
  },

  md_offer_recording__deps: ['$FS'],
  md_offer_recording: function (file) {
    var name = UTF8ToString(file);
    Module.page.offerRecording(function () {
      return FS.readFile(name, { encoding: 'utf8' });
    });
  },

  // The page keeps the folder's files in the browser's storage; it reaches
  // them through these few calls of the program's file system.
  md_claim_kept_session__deps: ['$FS'],
  md_claim_kept_session: function (folder, sessionFile) {
    var root = UTF8ToString(folder);
    var at = function (name) { return root + '/' + name; };
    return Module.page.claimKeptSession(UTF8ToString(sessionFile), {
      make: function () {
        if (!FS.analyzePath(root).exists) FS.mkdirTree(root);
      },
      names: function () {
        return FS.readdir(root).filter(function (name) {
          return name !== '.' && name !== '..' && FS.isFile(FS.stat(at(name)).mode);
        });
      },
      version: function (name) {
        var stat = FS.stat(at(name));
        return stat.size + '@' + stat.mtime.getTime();
      },
      read: function (name) { return FS.readFile(at(name), { encoding: 'utf8' }); },
      write: function (name, text) { FS.writeFile(at(name), text); },
    });
  },

  md_tell_player: function (utf8) {
    Module.page.tellPlayer(UTF8ToString(utf8));
  },

  md_show_closing_text: function (utf8) {
    Module.page.showClosingText(UTF8ToString(utf8));
  },
});
