// SPDX-FileCopyrightText: 2026 The Hazelnook developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The module's file system: a folder tree in memory under one preopened root,
// offered as the WASI calls the game's file layer makes. The page fills it
// with the data tree it fetched; files named in `kept` are mirrored to the
// page's storage (storage.js) whenever they change.

const E = { SUCCESS: 0, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOTDIR: 54, NOSYS: 52 };
const FILETYPE = { CHAR: 2, DIR: 3, FILE: 4 };
const OPEN = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const ROOT_FD = 3;

function normalise(path) {
  const parts = [];
  for (const part of path.split('/')) {
    if (part === '' || part === '.') continue;
    if (part === '..') parts.pop();
    else parts.push(part);
  }
  return parts.join('/');
}

function parentOf(path) {
  const at = path.lastIndexOf('/');
  return at < 0 ? '' : path.slice(0, at);
}

export class FileTree {
  constructor() {
    this.files = new Map();  // path -> Uint8Array
    this.folders = new Set(['']);
    this.changed = () => {};  // (path, bytes or null when removed)
  }
  write(path, bytes) {
    path = normalise(path);
    let folder = parentOf(path);
    while (folder !== '' && !this.folders.has(folder)) {
      this.folders.add(folder);
      folder = parentOf(folder);
    }
    this.files.set(path, bytes);
  }
  read(path) { return this.files.get(normalise(path)); }
}

// The WASI calls, over a FileTree; memory() gives the module's memory once
// it is there. Text the module writes to its output goes to log(line).
export function wasiImports(tree, memory, log) {
  const open = new Map();  // fd -> { path, folder, position, append }
  let nextFd = ROOT_FD + 1;
  const view = () => new DataView(memory().buffer);
  const bytes = () => new Uint8Array(memory().buffer);
  const text = (pointer, length) => new TextDecoder().decode(bytes().subarray(pointer, pointer + length));
  const outputs = { 1: '', 2: '' };

  function pathAt(fd, pointer, length) {
    if (fd !== ROOT_FD && !(open.get(fd) || {}).folder) return null;
    const base = fd === ROOT_FD ? '' : open.get(fd).path;
    return normalise(base + '/' + text(pointer, length));
  }
  function fileStat(pointer, type, size) {
    const v = view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(pointer + i, 0n, true);
    v.setUint8(pointer + 16, type);
    v.setBigUint64(pointer + 24, 1n, true);
    v.setBigUint64(pointer + 32, BigInt(size), true);
  }
  function iovecs(pointer, count) {
    const v = view();
    const list = [];
    for (let i = 0; i < count; ++i)
      list.push([v.getUint32(pointer + 8 * i, true), v.getUint32(pointer + 8 * i + 4, true)]);
    return list;
  }
  function readInto(file, position, iovs, count) {
    let done = 0;
    for (const [at, length] of iovecs(iovs, count)) {
      const part = file.subarray(position + done, Math.min(file.length, position + done + length));
      bytes().set(part, at);
      done += part.length;
      if (part.length < length) break;
    }
    return done;
  }
  function writeAt(entry, iovs, count) {
    let file = tree.files.get(entry.path) || new Uint8Array(0);
    let position = entry.append ? file.length : entry.position;
    for (const [at, length] of iovecs(iovs, count)) {
      if (position + length > file.length) {
        const grown = new Uint8Array(Math.max(position + length, file.length * 2));
        grown.set(file);
        file = grown.subarray(0, position + length);
      }
      file.set(bytes().subarray(at, at + length), position);
      position += length;
    }
    tree.files.set(entry.path, file);
    entry.position = position;
    entry.dirty = true;
  }

  return {
    args_get: () => E.SUCCESS,
    args_sizes_get: (count, size) => { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return E.SUCCESS; },
    environ_get: () => E.SUCCESS,
    environ_sizes_get: (count, size) => { view().setUint32(count, 0, true); view().setUint32(size, 0, true); return E.SUCCESS; },
    clock_time_get: (id, precision, out) => {
      const ms = id === 0 ? Date.now() : performance.now();
      view().setBigUint64(out, BigInt(Math.round(ms * 1e6)), true);
      return E.SUCCESS;
    },
    random_get: (pointer, length) => { crypto.getRandomValues(bytes().subarray(pointer, pointer + length)); return E.SUCCESS; },
    proc_exit: (code) => { throw new Error('the game stopped (exit ' + code + ')'); },
    fd_prestat_get: (fd, out) => {
      if (fd !== ROOT_FD) return E.BADF;
      view().setUint8(out, 0);
      view().setUint32(out + 4, 1, true);
      return E.SUCCESS;
    },
    fd_prestat_dir_name: (fd, pointer, length) => {
      if (fd !== ROOT_FD || length < 1) return E.BADF;
      bytes()[pointer] = 47;  // "/"
      return E.SUCCESS;
    },
    fd_fdstat_get: (fd, out) => {
      const v = view();
      let type = FILETYPE.CHAR;
      if (fd === ROOT_FD) type = FILETYPE.DIR;
      else if (open.has(fd)) type = open.get(fd).folder ? FILETYPE.DIR : FILETYPE.FILE;
      else if (fd > 2) return E.BADF;
      v.setUint8(out, type);
      v.setUint16(out + 2, 0, true);
      v.setBigUint64(out + 8, 0xFFFFFFFFFFFFFFFFn, true);
      v.setBigUint64(out + 16, 0xFFFFFFFFFFFFFFFFn, true);
      return E.SUCCESS;
    },
    fd_fdstat_set_flags: () => E.SUCCESS,
    fd_filestat_get: (fd, out) => {
      if (fd === ROOT_FD) { fileStat(out, FILETYPE.DIR, 0); return E.SUCCESS; }
      const entry = open.get(fd);
      if (!entry) { if (fd <= 2) { fileStat(out, FILETYPE.CHAR, 0); return E.SUCCESS; } return E.BADF; }
      if (entry.folder) fileStat(out, FILETYPE.DIR, 0);
      else fileStat(out, FILETYPE.FILE, (tree.files.get(entry.path) || []).length);
      return E.SUCCESS;
    },
    path_filestat_get: (fd, flags, pointer, length, out) => {
      const path = pathAt(fd, pointer, length);
      if (path === null) return E.BADF;
      if (tree.folders.has(path)) fileStat(out, FILETYPE.DIR, 0);
      else if (tree.files.has(path)) fileStat(out, FILETYPE.FILE, tree.files.get(path).length);
      else return E.NOENT;
      return E.SUCCESS;
    },
    path_open: (fd, dirflags, pointer, length, oflags, rightsBase, rightsInheriting, fdflags, out) => {
      const path = pathAt(fd, pointer, length);
      if (path === null) return E.BADF;
      const isFolder = tree.folders.has(path), isFile = tree.files.has(path);
      if ((oflags & OPEN.EXCL) && (oflags & OPEN.CREAT) && (isFolder || isFile)) return E.EXIST;
      if (oflags & OPEN.DIRECTORY) {
        if (!isFolder) return isFile ? E.NOTDIR : E.NOENT;
      } else if (!isFolder && !isFile) {
        if (!(oflags & OPEN.CREAT)) return E.NOENT;
        if (!tree.folders.has(parentOf(path))) return E.NOENT;
        tree.files.set(path, new Uint8Array(0));
      } else if (isFile && (oflags & OPEN.TRUNC)) {
        tree.files.set(path, new Uint8Array(0));
      }
      const handle = nextFd++;
      open.set(handle, { path, folder: isFolder, position: 0, append: (fdflags & 1) !== 0, dirty: !isFile });
      view().setUint32(out, handle, true);
      return E.SUCCESS;
    },
    fd_close: (fd) => {
      const entry = open.get(fd);
      if (!entry) return E.BADF;
      open.delete(fd);
      if (entry.dirty && tree.files.has(entry.path)) tree.changed(entry.path, tree.files.get(entry.path));
      return E.SUCCESS;
    },
    fd_sync: () => E.SUCCESS,
    fd_seek: (fd, offset, whence, out) => {
      const entry = open.get(fd);
      if (!entry || entry.folder) return E.BADF;
      const size = (tree.files.get(entry.path) || []).length;
      const base = whence === 0 ? 0 : whence === 1 ? entry.position : size;
      const position = base + Number(offset);
      if (position < 0) return E.INVAL;
      entry.position = position;
      view().setBigUint64(out, BigInt(position), true);
      return E.SUCCESS;
    },
    fd_read: (fd, iovs, count, out) => {
      const entry = open.get(fd);
      if (!entry) { view().setUint32(out, 0, true); return fd === 0 ? E.SUCCESS : E.BADF; }
      if (entry.folder) return E.ISDIR;
      const done = readInto(tree.files.get(entry.path) || new Uint8Array(0), entry.position, iovs, count);
      entry.position += done;
      view().setUint32(out, done, true);
      return E.SUCCESS;
    },
    fd_pread: (fd, iovs, count, offset, out) => {
      const entry = open.get(fd);
      if (!entry || entry.folder) return E.BADF;
      const done = readInto(tree.files.get(entry.path) || new Uint8Array(0), Number(offset), iovs, count);
      view().setUint32(out, done, true);
      return E.SUCCESS;
    },
    fd_write: (fd, iovs, count, out) => {
      if (fd === 1 || fd === 2) {
        let written = 0;
        for (const [at, length] of iovecs(iovs, count)) {
          outputs[fd] += text(at, length);
          written += length;
        }
        const lines = outputs[fd].split('\n');
        outputs[fd] = lines.pop();
        for (const line of lines) log(line);
        view().setUint32(out, written, true);
        return E.SUCCESS;
      }
      const entry = open.get(fd);
      if (!entry || entry.folder) return E.BADF;
      const before = entry.position;
      writeAt(entry, iovs, count);
      view().setUint32(out, entry.position - before, true);
      return E.SUCCESS;
    },
    fd_readdir: (fd, buffer, length, cookie, out) => { view().setUint32(out, 0, true); return E.SUCCESS; },
    path_create_directory: (fd, pointer, length) => {
      const path = pathAt(fd, pointer, length);
      if (path === null) return E.BADF;
      if (tree.folders.has(path) || tree.files.has(path)) return E.EXIST;
      if (!tree.folders.has(parentOf(path))) return E.NOENT;
      tree.folders.add(path);
      return E.SUCCESS;
    },
    path_rename: (fd, pointer, length, newFd, newPointer, newLength) => {
      const from = pathAt(fd, pointer, length), to = pathAt(newFd, newPointer, newLength);
      if (from === null || to === null) return E.BADF;
      if (!tree.files.has(from)) return E.NOENT;
      if (!tree.folders.has(parentOf(to))) return E.NOENT;
      const file = tree.files.get(from);
      tree.files.delete(from);
      tree.files.set(to, file);
      for (const entry of open.values()) if (entry.path === from) entry.path = to;
      tree.changed(to, file);
      return E.SUCCESS;
    },
    // The tree holds no links: whatever is there is not one.
    path_readlink: (fd, pointer, length) => {
      const path = pathAt(fd, pointer, length);
      if (path === null) return E.BADF;
      return tree.files.has(path) || tree.folders.has(path) ? E.INVAL : E.NOENT;
    },
    path_unlink_file: (fd, pointer, length) => {
      const path = pathAt(fd, pointer, length);
      if (path === null) return E.BADF;
      if (!tree.files.has(path)) return E.NOENT;
      tree.files.delete(path);
      tree.changed(path, null);
      return E.SUCCESS;
    },
  };
}
